// The course window's delegation tab: whether the course delegates activities, the expense
// sub-items copied from the catalogue and ticked, and the two texts written in the text editor.
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextBlock>
#include <QTextDocument>
#include <utility>

#include "courses/finestra/casella_delega.h"
#include "courses/finestra/corsi.h"
#include "courses/finestra/frm_testo.h"
#include "courses/sotto_voci_corso.h"
#include "platform/db/recordset_model.h"
#include "platform/ui/interaction.h"
#include "platform/ui/picture_button.h"
#include "platform/ui/regola_tasti.h"
#include "shared/accesso_concorrente.h"
#include "shared/contesto.h"
#include "shared/contesto_corsi.h"
#include "shared/de.h"
#include "shared/globals.h"
#include "shared/interrogazioni.h"

namespace {

constexpr int kRigheDelega = 50;

db::Recordset& rsQryCorsiSottoVociSpesa() { return DE.rs(u"QryCorsiSottoVociSpesa"); }

// The Backspace key itself, which marks a delegation box as typed into even where it deletes nothing.
// Ctrl+H reads as the same key code and Ctrl+Backspace deletes a word: they count as any other key.
bool Backspace(const QKeyEvent& tasto) {
  return tasto.key() == Qt::Key_Backspace &&
         !(tasto.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

// Whether the typed key would take the box's text past what the editor takes (each line break CR LF).
bool OltreIlLimite(const QPlainTextEdit& box, const QKeyEvent& tasto) {
  const bool aCapo = tasto.text() == QLatin1String("\r");
  const QString battuto = aCapo ? QStringLiteral("\r\n") : ui::TestoDelTasto(tasto);
  if (battuto.isEmpty()) return false;
  const auto lunghezza = [](const QString& testo) { return testo.size() + testo.count(QChar::ParagraphSeparator); };
  const QTextDocument& documento = *box.document();
  const qsizetype testo = documento.characterCount() - 1 + documento.blockCount() - 1;
  const qsizetype dopo = testo - lunghezza(box.textCursor().selectedText()) + battuto.size();
  return dopo > kRigheDelega * kCaratteriRiga;
}

// Hands the box a key (or an input method's deletion) that changes its text, marking the box as
// typed into: the change opens the editor, which lowers the mark. One that changes nothing (an
// arrow, Tab, Ctrl+H, Ctrl+M, a cut with no selection) would otherwise open the editor at the next
// course loaded, so the mark goes back as it was. An event the box ignores (Esc) still goes on.
bool ComeTasto(QObject* box, QEvent* evento, bool& tastoPremuto) {
  const bool prima = std::exchange(tastoPremuto, true);
  box->event(evento);
  if (tastoPremuto) tastoPremuto = prima;
  return true;
}

}  // namespace

// The partner tab's and this tab's buttons, options, grids and boxes wired to their handlers.
void Corsi::CollegaSchedeLaterali() {
  connect(OptPartner_, &QButtonGroup::idToggled, this, [this](int id, bool scelta) {
    if (scelta) OptPartner_Click(id);
  });
  connect(CmdInsPartner_, &QPushButton::clicked, this, &Corsi::CmdInsPartner_Click);
  connect(CmdModPartner_, &QPushButton::clicked, this, &Corsi::CmdModPartner_Click);
  connect(CmdCancPartner_, &QPushButton::clicked, this, &Corsi::CmdCancPartner_Click);
  connect(GrdPartner_, &QTableView::doubleClicked, this, &Corsi::GrdPartner_DblClick);
  connect(OptDelega_, &QButtonGroup::idToggled, this, [this](int id, bool scelta) {
    if (scelta) OptDelega_Click(id);
  });
  connect(GrdSottoVociSpesa_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
    if (!i.isValid()) return;
    modelloSottoVoci_->setCurrentRow(i.row());
    GrdSottoVociSpesa_DblClick(i.column());
  });
  connect(chkSel_, &QCheckBox::toggled, this, &Corsi::chkSel_Click);
  const struct {
    CasellaDelega* box;
    ui::PictureButton* pulsante;
    void (Corsi::*apri)(const QString&, const InserimentoTesto&);
  } testi[] = {{txtDelegaDescrizione_, cmdDelegaDescrizione_, &Corsi::ApriDelegaDescrizione},
               {txtDelegaMotivazioni_, cmdDelegaMotivazioni_, &Corsi::ApriDelegaMotivazioni}};
  for (const auto& t : testi) {
    t.box->installEventFilter(this);
    t.box->viewport()->installEventFilter(this);
    // A change while a key is pending opens the editor: the typed character stays in the text.
    connect(t.box, &QPlainTextEdit::textChanged, this, [this, apri = t.apri] {
      if (tastoPremuto_) (this->*apri)(kModoScrittura, {});
    });
    // Any other text the user would put into the box is written in the editor, under its rules.
    t.box->Tentativo = [this, apri = t.apri](const QString& testo, bool incollato) {
      (this->*apri)(kModoScrittura, {testo, incollato});
    };
    connect(t.pulsante, &QToolButton::clicked, this, [this, apri = t.apri] { (this->*apri)(kModoLettura, {}); });
  }
}

// Keys and clicks of the two delegation boxes, which are not typed into but open the editor.
bool Corsi::FiltroDelega(QObject* oggetto, QEvent* evento) {
  for (CasellaDelega* box : {txtDelegaDescrizione_, txtDelegaMotivazioni_}) {
    if (evento->type() == QEvent::KeyPress && oggetto == box) {
      auto* tasto = static_cast<QKeyEvent*>(evento);
      if (Backspace(*tasto)) {
        tastoPremuto_ = true;
        return false;
      }
      // A full box opens the editor without the key, which could not take it either.
      if (OltreIlLimite(*box, *tasto)) {
        box == txtDelegaDescrizione_ ? ApriDelegaDescrizione(kModoScrittura) : ApriDelegaMotivazioni(kModoScrittura);
        return true;
      }
      // Any other key marks the box only by changing its text. A key the platform typed nothing for
      // (Ctrl or the Windows key with a character, Delete) goes in as a key alone, and one that
      // carries a character no key types without it.
      if (const auto scritto = ui::ComeScrive(*tasto)) {
        ComeTasto(box, scritto.get(), tastoPremuto_);
        tasto->setAccepted(scritto->isAccepted());
        return true;
      }
      return ComeTasto(box, tasto, tastoPremuto_);
    }
    // An input method's deletion is a key that changes the text: it opens the editor, as Delete does.
    if (evento->type() == QEvent::InputMethod && oggetto == box) {
      const auto* composto = static_cast<QInputMethodEvent*>(evento);
      if (composto->commitString().isEmpty() && composto->replacementLength() > 0)
        return ComeTasto(box, evento, tastoPremuto_);
    }
    // The middle button pastes the selection, which the box hands to the editor (CasellaDelega).
    if (evento->type() == QEvent::MouseButtonRelease && oggetto == box->viewport() && box->isEnabled() &&
        static_cast<QMouseEvent*>(evento)->button() != Qt::MiddleButton) {
      box == txtDelegaDescrizione_ ? ApriDelegaDescrizione(kModoScrittura) : ApriDelegaMotivazioni(kModoScrittura);
      return true;
    }
  }
  return false;
}

void Corsi::AbilitaTestiDelega(bool abilita, bool svuota) {
  for (CasellaDelega* box : {txtDelegaDescrizione_, txtDelegaMotivazioni_}) {
    box->setEnabled(abilita);
    if (svuota) {
      const QSignalBlocker blocco(box);
      box->clear();
    }
  }
}

// Reopened with the filter it had, its rows found by their key alone, and shown again.
void Corsi::AggiornaGrigliaSottoVoci() {
  db::Recordset& rs = rsQryCorsiSottoVociSpesa();
  if (rs.isOpen()) rs.close();
  rs.open();
  rs.setUpdateCriteria(db::UpdateCriteria::Key);
  CollegaGriglia(Griglia::SottoVoci);
}

void Corsi::CopiaVociSpesa() {
  try {
    ::CopiaVociSpesa(CorsiDB, ChiaveCorso::DellaSede(lblCorso_->text(), lblAccorp_->text()));
  } catch (const plat::RuntimeError& e) {
    ui::MsgBox(QStringLiteral("Errore in Corsi.CopiaVociSpesa - ") + QString::number(e.number()) + QStringLiteral(" - ") +
                   e.description(),
               ui::vbCritical, gTitoloProgramma);
  }
}

void Corsi::OptDelega_Click(int indice) {
  if (indice == 0) {
    if (gDomandaStampata) return;
    if (stato_.NuovoCorso) {
      if (InserisciPerScheda()) {
        CopiaVociSpesa();
        TentaAggiornamento([this] { AggiornaGrigliaSottoVoci(); });
      }
    } else {
      if (!EsistonoRecord(QStringLiteral("CorsiSottoVociSpesa"), gFiltroCorso)) CopiaVociSpesa();
      TentaAggiornamento([this] { AggiornaGrigliaSottoVoci(); });
    }
    AbilitaTestiDelega(true, false);
    return;
  }
  // As for the partners: only the course's own rows, and only when the user confirms.
  const db::Filter proprie = RigheProprie();
  if (!gDomandaStampata && EsistonoRecord(QStringLiteral("CorsiSottoVociSpesa"), proprie)) {
    const bool cancella =
        ui::MsgBox(QStringLiteral("Sono presenti delle sotto voci di spesa legate al corso corrente, procedendo verranno "
                                  "cancellate, continuare?"),
                   ui::vbYesNo | ui::vbCritical, gTitoloProgramma) == ui::vbYes &&
        TentaAggiornamento([&] { CancellaVociSpesa(CorsiDB, proprie); });
    if (!cancella) {
      ScegliOpzione(OptDelega_, 0, true);
      return;
    }
    TentaAggiornamento([this] {
      rsQryCorsiSottoVociSpesa().setFilter(gFiltroCorso);
      AggiornaGrigliaSottoVoci();
    });
  }
  AbilitaTestiDelega(false, true);
}

void Corsi::GrdSottoVociSpesa_DblClick(int colonna) {
  db::Recordset& rs = rsQryCorsiSottoVociSpesa();
  if (gDomandaStampata || colonna != modelloSottoVoci_->columnCount() - 1 || !rs.isOpen() || rs.bof() || rs.eof() ||
      rs.text(u"Delega") != QLatin1String("S"))
    return;
  const bool selezionato = !rs.value(u"Selezionato").toBool();
  const QString voce = rs.text(u"VoceSpesa"), sottoVoce = rs.text(u"SottoVoceSpesa");
  TentaAggiornamento([&] {
    ImpostaSelezionato(CorsiDB, gFiltroCorso, voce, sottoVoce, selezionato);
    rs.requery(true);
  });
  modelloSottoVoci_->refresh();
}

void Corsi::chkSel_Click() {
  db::Recordset& rs = rsQryCorsiSottoVociSpesa();
  rs.setFilter(chkSel_->isChecked() ? gFiltroCorso && db::eq(QStringLiteral("Delega"), QStringLiteral("S")) : gFiltroCorso);
  modelloSottoVoci_->refresh();
}

void Corsi::ApriTesto(QPlainTextEdit* controllo, const QString& titolo, int maxRighe, const QString& modo,
                      const InserimentoTesto& inserito) {
  const QTextCursor cursore = controllo->textCursor();
  // The editor counts in the stored text, where each line break is CR LF.
  const ParametriTesto dato{controllo->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")),
                            cursore.position() + cursore.blockNumber(), titolo, maxRighe, modo};
  // Opening the editor ends the typing that opened it.
  tastoPremuto_ = false;
  std::optional<QString> confermato;
  {
    FrmTesto editor(dato, this);
    if (!inserito.testo.isEmpty()) editor.Inserisci(inserito);
    ui::service().showModal(editor);
    confermato = editor.Confermato();
  }
  if (modo != kModoScrittura) return;
  const QString testo = confermato.value_or(dato.testo);
  const int caret = confermato ? 0 : dato.posizione;
  controllo->setPlainText(testo);
  QTextCursor dopo = controllo->textCursor();
  const int posizione = caret - static_cast<int>(testo.left(caret).count(QStringLiteral("\r\n")));
  dopo.setPosition(std::clamp(posizione, 0, static_cast<int>(controllo->document()->characterCount() - 1)));
  controllo->setTextCursor(dopo);
}

void Corsi::ApriDelegaDescrizione(const QString& modo, const InserimentoTesto& inserito) {
  ApriTesto(txtDelegaDescrizione_, QStringLiteral("Descrizione dettagliata dell'attività delegata \r\n"), kRigheDelega,
            modo, inserito);
}

void Corsi::ApriDelegaMotivazioni(const QString& modo, const InserimentoTesto& inserito) {
  ApriTesto(txtDelegaMotivazioni_, QStringLiteral("Motivazioni della delega\r\n"), kRigheDelega, modo, inserito);
}
