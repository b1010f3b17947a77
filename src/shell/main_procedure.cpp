// The main window's hover effect and the procedures of the window that no control calls.
#include <QEvent>
#include <QHash>
#include <QLabel>

#include "platform/db/recordset.h"
#include "platform/ui/click_label.h"
#include "platform/ui/interaction.h"
#include "platform/ui/picture_button.h"
#include "shared/contesto.h"
#include "shared/de.h"
#include "shared/evidenzia.h"
#include "shell/main_window.h"
#include "sites/finestre/componen.h"

namespace {

// Fixed texts, calendar toggle, clock, status bar and banner never change.
bool Esclusa(const QString& nome) {
  static const QStringList esclusi = {
      QStringLiteral("Label3"),   QStringLiteral("Label4"),   QStringLiteral("Label5"),
      QStringLiteral("lblCalendario"), QStringLiteral("lblNow"), QStringLiteral("lblGrOpe"),
      QStringLiteral("lblCompo"), QStringLiteral("lblDenOper"), QStringLiteral("Image1")};
  // Labels without a name and those with a "qt_" name, which Qt uses for its internal widgets, are
  // left alone too: the search in EvidenziaVoce goes through the whole tree of children.
  return nome.isEmpty() || nome.startsWith(QStringLiteral("qt_")) || esclusi.contains(nome);
}

// Each option governs one attribute, and an attribute whose option is off is not touched at all.
// With only gOptCambia on, the font is not set again.
void Aspetto(QLabel* etichetta, bool evidenziata) {
  if (gOptCambia) ui::setLabelColor(etichetta, evidenziata ? ui::kLabelHighlight : ui::kLabelNormal);
  if (gOptAumenta || gOptSottolinea) {
    QFont f = etichetta->font();
    if (gOptAumenta) f.setBold(evidenziata);
    if (gOptSottolinea) f.setUnderline(evidenziata);
    etichetta->setFont(f);
  }
}

}  // namespace

// Highlights the named label and returns the others to normal in one pass. A name that matches no
// label, such as "XX", therefore resets them all.
void Main::EvidenziaVoce(const QString& nomeEtichetta) {
  if (!gOptCambia && !gOptAumenta && !gOptSottolinea) return;
  const bool aggiorna = cmdAggInst_->isEnabled();
  const bool riass = cmdRiass_->isEnabled();
  for (QLabel* etichetta : findChildren<QLabel*>()) {
    const QString nome = etichetta->objectName();
    if (Esclusa(nome)) continue;
    if (nome == nomeEtichetta) {
      Aspetto(etichetta, true);
      continue;
    }
    if ((nome == u"lblAggiorna" && !aggiorna) || (nome == u"lblRiass" && !riass)) continue;  // they keep their grey
    Aspetto(etichetta, false);
  }
}

// Watches the controls on which the window installed itself as a filter. It only changes the look
// of the labels: every path hands the event on to QDialog.
bool Main::eventFilter(QObject* oggetto, QEvent* evento) {
  if (evento->type() != QEvent::MouseMove && evento->type() != QEvent::Enter) return QDialog::eventFilter(oggetto, evento);
  const QString nome = oggetto->objectName();
  if (auto* pulsante = qobject_cast<ui::PictureButton*>(oggetto)) {
    // Hovering over a button lights its twin label. A disabled button, or one without a twin,
    // changes nothing.
    if (pulsante->isEnabled() && pulsante->twinLabel()) EvidenziaVoce(pulsante->twinLabel()->objectName());
    return QDialog::eventFilter(oggetto, evento);
  }
  const bool logo = nome == u"lblFSE" || nome == u"lblRegione" || nome == u"lblMinistero" || nome == u"lblORVEK";
  // The logos and the calendar toggle match neither this branch nor the next, so moving over them
  // leaves the current highlight as it is.
  if (qobject_cast<ui::ClickLabel*>(oggetto) && nome != u"lblCalendario" && !logo) {
    const bool attiva =
        !((nome == u"lblRiass" && !cmdRiass_->isEnabled()) || (nome == u"lblAggiorna" && !cmdAggInst_->isEnabled()));
    if (attiva) EvidenziaVoce(nome);
  } else if (nome == u"Picture1" || nome == u"Label3" || nome == u"Label4" || nome == u"Label5" ||
             nome == u"calendario") {
    // Moving over the status bar, the fixed texts or the calendar counts as leaving the entries.
    EvidenziaVoce(QStringLiteral("XX"));
  }
  return QDialog::eventFilter(oggetto, evento);
}

void Main::MostraSedi() {
  ui::service().setWaitCursor(true);
  MostraComponen(this);
}

void Main::EvidenziaRiepilogo() { EvidenziaVoce(QStringLiteral("Label10")); }

void Main::RipristinaVoci() { EvidenziaVoce(QStringLiteral("XX")); }

int Main::ContaCorsiAzienda(const QString& grupOpe, qint64 operatore, const QString& grupOpeAzienda,
                            qint64 operatoreAzienda) {
  // gRsComune is shared, so whatever it held is closed first, and the count is read before it is
  // closed again. The values follow the placeholders: the operator's pair, then the company's
  // pair.
  gRsComune.close();
  gRsComune.open(QStringLiteral("SELECT A.Corso FROM CorsiPropAziende A JOIN CorsiProp B"
                                " ON A.GrupOpe = B.GrupOpe AND A.Operatore = B.Operatore"
                                " AND A.SedeInteressata = B.SedeInteressata AND A.Corso = B.Corso"
                                " WHERE A.GrupOpe = ? AND A.Operatore = ? AND B.CodPerc = 3"
                                " AND A.GrupOpeAzienda = ? AND A.OperatoreAzienda = ?"),
                 {grupOpe, operatore, grupOpeAzienda, operatoreAzienda});
  const int righe = gRsComune.recordCount();
  gRsComune.close();
  return righe;
}

bool Main::AziendaNeiCorsi(const QString& grupOpe, qint64 operatore, const QString& grupOpeAzienda,
                           qint64 operatoreAzienda) {
  return ContaCorsiAzienda(grupOpe, operatore, grupOpeAzienda, operatoreAzienda) > 0;
}

bool Main::OperatoreATI() {
  db::Recordset& rs = DE.rs(u"CorsiOper");
  // The recordset is opened only if needed and stays open on return; the filter is removed. An
  // operator without a row counts as not ATI.
  if (!rs.isOpen()) rs.open();
  rs.setFilter(FiltroOperatore(gGrOpe, OperCorrente()));
  const bool ati = !rs.eof() && rs.value(u"ATI").toBool();
  rs.clearFilter();
  return ati;
}

int Main::ContaCorsiFiltro(const db::Filter& filtro) {
  db::Recordset& rs = DE.rs(u"CorsiProp");
  rs.close();
  // The filter is set while the recordset is closed, so it is in place when the rows are read. It
  // is cleared at the end because the recordset is shared.
  rs.setFilter(filtro);
  rs.open();
  const int righe = rs.recordCount();
  rs.close();
  rs.clearFilter();
  return righe;
}

bool Main::NessunComponente() {
  QVariantList parametri;
  // toSql also fills parametri, so it must run before the query is opened with them.
  const QString condizione = gFiltroOpe.toSql(parametri);
  db::Recordset rs(&CorsiDB);
  rs.open(QStringLiteral("SELECT Componente, \"CorsiCompo.Denominazione\", TipoCompo, Indirizzo FROM QryCompo WHERE ") +
              condizione + QStringLiteral(" ORDER BY Componente"),
          parametri);
  const bool nessuno = rs.eof();
  rs.close();
  return nessuno;
}
