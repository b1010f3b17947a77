// The site editor's three tabs nothing reaches, as the load leaves them: the self-declaration of
// rooms and laboratory types, the accreditation rows behind their notice, the hours per directive;
// and the hours panel PanOre on the window itself. Their wiring too.
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "controls/boxbase/twips.h"
#include "controls/velbox/velbox.h"
#include "platform/db/recordset_model.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/named_widget.h"
#include "platform/ui/picture_button.h"
#include "shared/elementi_finestra.h"
#include "sites/finestre/componen.h"

namespace {

// Velbox alignments.
constexpr int kSinistra = 0, kDestra = 1, kCentro = 2;

// Every typed box of these tabs and of the panel comes from here, so they all share the 25 pixel
// height and differ only in width. The length and the input type are narrowed to qint16 for the
// Velbox setters, so a value passed here has to fit 16 bits.
Velbox* Validante(const QString& nome, QWidget* parent, velbox::TipoInserimento tipo, int lunghezza, int allineamento,
                  int larghezza) {
  auto* b = ui::named<Velbox>(parent, nome);
  b->setTipoInserimento(static_cast<qint16>(tipo));
  b->setMaxLength(static_cast<qint16>(lunghezza));
  b->setAlignment(allineamento);
  b->setFixedSize(larghezza, 25);
  return b;
}

// Word wrap lets the long notices fold to the width the layout gives them; on one line they would
// force the tab to the width of the whole sentence.
QLabel* Testo(const QString& testo, QWidget* parent) {
  auto* l = Etichetta(testo, parent);
  l->setWordWrap(true);
  return l;
}

// A button of the tabs, in the plain face, with its tool tip.
QPushButton* PulsanteScheda(const QString& nome, QWidget* parent, const QString& testo, const QString& suggerimento) {
  auto* b = Pulsante(nome, testo, parent);
  b->setFont(QFont(QStringLiteral("Arial"), 9));
  b->setToolTip(suggerimento);
  return b;
}

// The hour columns of the directives' grid stand centred.
class ModelloOre : public db::RecordsetModel {
 public:
  using db::RecordsetModel::RecordsetModel;
  // Only the alignment role is answered here, every other role goes to the base model. The test is
  // on model columns, which count the hidden code column: 0 code, 1 description, 2 and 3 the
  // hours. A column inserted before the hours moves this limit too.
  QVariant data(const QModelIndex& indice, int ruolo) const override {
    if (ruolo == Qt::TextAlignmentRole && indice.column() >= 2) return int(Qt::AlignCenter);
    return db::RecordsetModel::data(indice, ruolo);
  }
};

}  // namespace

// Although no user reaches this tab, its widgets must exist: AbilitaCampi enables and disables
// them through member pointers that have no initial value, and CollegaSchedeDormienti connects
// them. It therefore has to run before both.
void Componen::Autocertificazione(QGroupBox* f) {
  auto* v = new QVBoxLayout(f);
  txtNumLocali_ = Validante(QStringLiteral("txtNumLocali"), f, velbox::SoloNumeri, 4, kSinistra, 60);
  auto* locali = new QHBoxLayout;
  locali->addWidget(Etichetta(QStringLiteral("Numero totale dei locali (aule / laboratori) : "), f));
  locali->addWidget(txtNumLocali_);
  locali->addStretch(1);
  v->addLayout(locali);

  v->addWidget(Etichetta(QStringLiteral("Tipologia laboratori:"), f));
  // The model belongs to the window and not to the group box, so it lasts as long as the window
  // does.
  modelloLab_ = new db::RecordsetModel(this);
  modelloLab_->setColumns({QStringLiteral("NumLab"), QStringLiteral("TipoLab")});
  grdLab_ = GrigliaRecordset(QStringLiteral("grdLab"), f, modelloLab_);
  cmdInsLab_ = PulsanteScheda(QStringLiteral("cmdInsLab"), f, QStringLiteral("Aggiungi riga"),
                        QStringLiteral("Inserisci Tipologia Laboratorio"));
  cmdModLab_ = PulsanteScheda(QStringLiteral("cmdModLab"), f, QStringLiteral("Modifica riga"),
                        QStringLiteral("Modifica Tipologia Laboratorio"));
  cmdCancLab_ = PulsanteScheda(QStringLiteral("cmdCancLab"), f, QStringLiteral("Elimina riga"),
                         QStringLiteral("Elimina Tipologia Laboratorio"));
  auto* laboratori = new QHBoxLayout;
  laboratori->addWidget(grdLab_, 1);
  auto* pulsanti = new QVBoxLayout;
  for (QPushButton* b : {cmdInsLab_, cmdModLab_, cmdCancLab_}) pulsanti->addWidget(b);
  // The stretch takes the spare height below the three buttons and keeps them together at the top,
  // beside the first rows of the grid.
  pulsanti->addStretch(1);
  laboratori->addLayout(pulsanti);
  v->addLayout(laboratori, 1);

  txtAllieviPrevisti_ = Validante(QStringLiteral("txtAllieviPrevisti"), f, velbox::SoloNumeri, 4, kSinistra, 60);
  auto* allievi = new QHBoxLayout;
  allievi->addWidget(Testo(QStringLiteral("Allievi contemporaneamente previsti nella sede in riferimento alla legge "
                                          "sull'edilizia scolastica:"),
                           f),
                     1);
  allievi->addWidget(txtAllieviPrevisti_);
  v->addLayout(allievi);
}

void Componen::Accreditamento(QGroupBox* f) {
  auto* v = new QVBoxLayout(f);
  auto* avviso = Testo(QStringLiteral("Ai sensi di quanto previsto dai Bandi Regionali l'accreditamento non è requisito "
                                      "obbligatorio ai fini delle presentazioni delle istanze corsi. Lo sarà al momento "
                                      "dell'affidamento, ove previsto, delle attività approvate e finanziate."),
                       f);
  // The size is set on its own because the QFont constructor takes whole points only, and 9.75
  // would be cut to 9.
  QFont corsivo(QStringLiteral("Arial"));
  corsivo.setPointSizeF(9.75);
  corsivo.setItalic(true);
  avviso->setFont(corsivo);
  v->addWidget(avviso);
  v->addStretch(1);

  // The certificates' frame lies over the notice, hidden for good.
  auto* certificati = ui::named<QGroupBox>(f, QStringLiteral("FrameCertificati"), QStringLiteral(" 2.3 Accreditamento"));
  // The frame is a child of the group box but is not added to its layout, so it takes no room from
  // the notice. The explicit hide keeps it and the boxes inside it out of sight when the tab
  // itself is shown.
  certificati->hide();
  auto* g = new QGridLayout(certificati);
  g->addWidget(Etichetta(QStringLiteral("Numero certificato"), certificati), 0, 2);
  // The heading spans five grid columns, 3 to 7: day, slash, month, slash, year.
  g->addWidget(Etichetta(QStringLiteral("Data certificato"), certificati), 0, 3, 1, 5, Qt::AlignHCenter);
  // The position in this table is the row number chkAccreditamento_Click receives, from 0 for
  // chkMA to 8 for chkt_INN, so reordering the entries renumbers the rows. A group name stands
  // only on the first entry of its group; nullptr means the row continues the group above.
  const struct {
    const char *etichetta, *casella, *didascalia, *sigla, *gruppo;  // UTF-8
  } righe[] = {
      {"Obbligo formativo", "chkMA", "M.A.", "MA", "Macrotipologia"},
      {"Formazione superiore", "chkMB", "M.B.", "MB", nullptr},
      {"Formazione continua", "chkMC", "M.C.", "MC", nullptr},
      {"Informazione orientativa", "chkMIO", "MIO", "MIO", "Macro Area"},
      {"Formazione continua a domanda individuale", "chkt_AD", "t.AD", "tAD", "Tipologia"},
      {"Svantaggio", "chkt_D", "t.D", "tD", nullptr},
      {"Handicap", "chkt_H", "t.H", "tH", nullptr},
      {"Formazione a distanza", "chkt_FAD", "t.FAD", "tFAD", nullptr},
      {"Innovazione", "chkt_INN", "Opz. 14", "tINN", nullptr},
  };
  // The grid row runs apart from the index because each group name takes a row of its own. Row 0
  // holds the headings, "Macrotipologia" goes to 1 and M.A., M.B., M.C. to 2, 3, 4; "Macro Area"
  // to 5 and MIO to 6; "Tipologia" to 7 and its five entries to 8 through 12.
  int riga = 1;
  for (int i = 0; i < 9; ++i) {
    const auto& r = righe[i];
    const QString sigla = QString::fromLatin1(r.sigla);
    if (r.gruppo) g->addWidget(Etichetta(QString::fromLatin1(r.gruppo), certificati), riga++, 0, 1, 2);
    // A reference, so that the pointers land in the member array which the click handler and the
    // wiring read later.
    RigaAccreditamento& a = accreditamento_[i];
    a.chk = ui::named<QCheckBox>(certificati, QString::fromLatin1(r.casella), QString::fromLatin1(r.didascalia));
    // The object names are put together from the short code: "MA" gives txtMA_nCert, txtGGMA,
    // txtMMMA and txtAAMA, while "tAD" gives txttAD_nCert. Changing a code in the table renames
    // its four boxes.
    a.nCert = Validante(QStringLiteral("txt%1_nCert").arg(sigla), certificati, velbox::Maiuscolo, 10, kDestra, 90);
    a.gg = Validante(QStringLiteral("txtGG%1").arg(sigla), certificati, velbox::SoloNumeri, 2, kCentro, 30);
    a.mm = Validante(QStringLiteral("txtMM%1").arg(sigla), certificati, velbox::SoloNumeri, 2, kCentro, 30);
    a.aa = Validante(QStringLiteral("txtAA%1").arg(sigla), certificati, velbox::SoloNumeri, 4, kCentro, 46);
    g->addWidget(Etichetta(QString::fromUtf8(r.etichetta), certificati), riga, 0);
    g->addWidget(a.chk, riga, 1);
    g->addWidget(a.nCert, riga, 2);
    g->addWidget(a.gg, riga, 3);
    g->addWidget(Etichetta(QStringLiteral("/"), certificati), riga, 4);
    g->addWidget(a.mm, riga, 5);
    g->addWidget(Etichetta(QStringLiteral("/"), certificati), riga, 6);
    g->addWidget(a.aa, riga, 7);
    // Unticked: nothing to type.
    for (Velbox* b : {a.nCert, a.gg, a.mm, a.aa}) b->setEnabled(false);
    ++riga;
  }
}

// The steps depend on each other: CmdOre_ must have its fixed size before the two rows below ask
// for its width.
void Componen::PrevisioneOre(QGroupBox* f) {
  auto* v = new QVBoxLayout(f);
  // The option's caption wraps beside its box.
  ChkDirettive_ = ui::named<QCheckBox>(f, QStringLiteral("ChkDirettive"));
  auto* opzione = new QHBoxLayout;
  opzione->addWidget(ChkDirettive_, 0, Qt::AlignTop);
  opzione->addWidget(Testo(QStringLiteral("Se nella Sede Interessata, per questo anno formativo, non verranno svolte "
                                          "attività legate alle sotto elencate Direttive valorizzare il contrassegno, "
                                          "viceversa compilare la sottostante tabella."),
                           f),
                     1);
  v->addLayout(opzione);

  modelloOre_ = new ModelloOre(this);
  // The two lists run in parallel, field names first and the headings shown second. Their order is
  // relied on by the hidden column 0 and by the centring from column 2 in ModelloOre.
  modelloOre_->setColumns({QStringLiteral("CodDiret"), QStringLiteral("Descrizione"), QStringLiteral("OreDiurne"),
                           QStringLiteral("OreSerali")},
                          {QStringLiteral("CodDiret"), QStringLiteral("Direttiva"), QStringLiteral("Ore Diurne"),
                           QStringLiteral("Preserali/Serali")});
  grdOre_ = GrigliaRecordset(QStringLiteral("grdOre"), f, modelloOre_);
  // The code is hidden from view only; it stays in the model, where the current row's code can
  // still be read.
  grdOre_->setColumnHidden(0, true);
  // The small button stands in the margin left of the grid, beside its current row.
  CmdOre_ = PulsanteScheda(QStringLiteral("CmdOre"), f, QString(), QStringLiteral("Modifica/Inserisci nella griglia"));
  // The size is given in twips, 1440 to the inch: at 96 dpi, 15 twips make a pixel and the button
  // measures 15 by 17.
  CmdOre_->setFixedSize(controls::toPixels(QSize(225, 255)));
  // The button is in no layout, so nothing here places it. It stays hidden at first, and
  // PosizionaCmdOre, connected to the model's change of row, looks after it.
  CmdOre_->hide();
  auto* griglia = new QHBoxLayout;
  // This leaves the margin the button stands in: its width plus 2 pixels, 17 for a button 15
  // pixels wide.
  griglia->addSpacing(CmdOre_->width() + 2);
  griglia->addWidget(grdOre_, 1);
  v->addLayout(griglia, 1);

  CmdInsOre_ = PulsanteScheda(QStringLiteral("CmdInsOre"), f, QStringLiteral("Aggiungi riga"), QString());
  CmdCancOre_ = PulsanteScheda(QStringLiteral("CmdCancOre"), f, QStringLiteral("Elimina riga"), QString());
  // Totals take six digits where a single entry in the panel takes five, since a sum can outgrow
  // its parts: 99999 and 1 already make 100000.
  txtTotDiurne_ = Validante(QStringLiteral("txtTotDiurne"), f, velbox::SoloNumeri, 6, kDestra, 60);
  txtTotSerali_ = Validante(QStringLiteral("txtTotSerali"), f, velbox::SoloNumeri, 6, kDestra, 60);
  auto* sotto = new QHBoxLayout;
  // The same margin as above, so that the buttons start level with the left edge of the grid.
  sotto->addSpacing(CmdOre_->width() + 2);
  sotto->addWidget(CmdInsOre_);
  sotto->addWidget(CmdCancOre_);
  sotto->addStretch(1);
  sotto->addWidget(Etichetta(QStringLiteral("Totale ore corsi dichiarate"), f));
  for (Velbox* totale : {txtTotDiurne_, txtTotSerali_}) {
    totale->setLocked(true);
    sotto->addWidget(totale);
  }
  v->addLayout(sotto);
}

// The panel's parent is the window, so the disabled state of a tab does not pass down to it as it
// does to the tab's own controls. It is added to no layout here and has a fixed size, which at 96
// dpi comes to 383 by 111 pixels.
void Componen::CostruisciPanOre() {
  PanOre_ = ui::named<QFrame>(this, QStringLiteral("PanOre"));
  PanOre_->setFrameStyle(QFrame::Panel | QFrame::Raised);
  PanOre_->setLineWidth(2);
  // A child widget does not paint its background by default; without this the controls beneath
  // would show through the panel.
  PanOre_->setAutoFillBackground(true);
  PanOre_->setFixedSize(controls::toPixels(QSize(5745, 1665)));
  auto* g = new QGridLayout(PanOre_);
  g->setContentsMargins(8, 6, 8, 6);
  CmbDirettiva_ = NuovaLista(QStringLiteral("CmbDirettiva"), PanOre_);
  txtOreDiurne_ = Validante(QStringLiteral("txtOreDiurne"), PanOre_, velbox::SoloNumeri, 5, kCentro, 60);
  txtOreSerali_ = Validante(QStringLiteral("txtOreSerali"), PanOre_, velbox::SoloNumeri, 5, kCentro, 60);
  cmdRispCertConf_ = new ui::PictureButton(QStringLiteral("cmdRispCertConf"), QStringLiteral("imgConferma"), PanOre_);
  cmdRispCertAnn_ = new ui::PictureButton(QStringLiteral("cmdRispCertAnn"), QStringLiteral("imgAnnulla"), PanOre_);
  g->addWidget(Etichetta(QStringLiteral("Direttiva:"), PanOre_), 0, 0);
  g->addWidget(CmbDirettiva_, 0, 1, 1, 4);
  g->addWidget(Etichetta(QStringLiteral("Ore Diurne:"), PanOre_), 1, 0);
  g->addWidget(txtOreDiurne_, 1, 1);
  g->addWidget(Etichetta(QStringLiteral("Ore Preserali/Serali:"), PanOre_), 1, 2, Qt::AlignRight);
  g->addWidget(txtOreSerali_, 1, 3);
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addWidget(cmdRispCertConf_);
  pulsanti->addWidget(cmdRispCertAnn_);
  g->addLayout(pulsanti, 1, 4, Qt::AlignRight);
  g->setColumnStretch(1, 1);
  // Without this the panel would appear together with the window, as child widgets do.
  PanOre_->hide();
}

// Runs once, after the three tabs and the panel have been built: the pointers used here are set by
// those procedures, and a second run would connect each signal twice, so that one click would run
// its procedure twice.
void Componen::CollegaSchedeDormienti() {
  connect(cmdInsLab_, &QPushButton::clicked, this, &Componen::InsNewLab);
  connect(cmdModLab_, &QPushButton::clicked, this, &Componen::cmdModLab_Click);
  connect(cmdCancLab_, &QPushButton::clicked, this, &Componen::cmdCancLab_Click);
  // The lambdas below outlive this loop, so they capture the index and the box pointer by value
  // and not the local reference.
  for (int i = 0; i < int(accreditamento_.size()); ++i) {
    const RigaAccreditamento& a = accreditamento_[i];
    // A check box's click runs also when code ticks it.
    connect(a.chk, &QCheckBox::toggled, this, [this, i] { chkAccreditamento_Click(i); });
    // Day and month take a leading "0" when left with one digit.
    for (Velbox* data : {a.gg, a.mm})
      connect(data, &Velbox::LostFocus, this, [data] { data->setText(DueCifre(data->Text())); });
  }
  // The toggled signal comes with a change of state, whether by the user or by code; setting the
  // box to the state it already has runs nothing.
  connect(ChkDirettive_, &QCheckBox::toggled, this, &Componen::ChkDirettive_Click);
  connect(CmdInsOre_, &QPushButton::clicked, this, &Componen::CmdInsOre_Click);
  connect(CmdOre_, &QPushButton::clicked, this, &Componen::CmdOre_Click);
  connect(CmdCancOre_, &QPushButton::clicked, this, &Componen::CmdCancOre_Click);
  // A double click does the same as the small button. The cell index the signal carries is
  // dropped, so the procedure has to find its row for itself.
  connect(grdOre_, &QTableView::doubleClicked, this, &Componen::CmdOre_Click);
  connect(modelloOre_, &db::RecordsetModel::currentRowChanged, this, &Componen::PosizionaCmdOre);
  connect(cmdRispCertConf_, &QToolButton::clicked, this, &Componen::cmdRispCertConf_Click);
  connect(cmdRispCertAnn_, &QToolButton::clicked, this, &Componen::cmdRispCertAnn_Click);
}
