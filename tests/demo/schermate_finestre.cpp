// schermate_finestre <folder>
// Saves a picture of the shell's windows, as the program draws them on the sample installation
// (tables and register of resources/, one application of A/101), into <folder>: the main window
// with its waiting panel, the options (also with the own mail server chosen), the application
// chooser, the summary, the backup window, the support request and a file dialog; then the grids:
// the ATS composition and the company register picker with three sample companies, and the
// course window's partner and sub-item tabs on a sample course. Runs offscreen,
// or on the display of $DISPLAY when there is one (xvfb-run -a schermate_finestre <folder>);
// built with the tests, never installed.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdio>

#include "courses/finestra/corsi.h"
#include "courses/finestra/regole_corsi_programma.h"
#include "courses/finestra/stampa_corso.h"
#include "dataupdate/caricamento_registro.h"
#include "dataupdate/caricamento_tabelle.h"
#include "operator/finestre/frm_composizione_ats.h"
#include "operator/finestre/frm_elenco_aziende.h"
#include "platform/ui/interaction.h"
#include "platform/ui/lingua.h"
#include "platform/ui/qt_interaction.h"
#include "shared/chiavi_installazione.h"
#include "shared/contesto.h"
#include "shared/contesto_corsi.h"
#include "shared/de.h"
#include "shared/file_ini.h"
#include "shared/globals.h"
#include "shared/schema_database.h"
#include "shell/browser.h"
#include "shell/frm_backup.h"
#include "shell/frm_riep_domanda.h"
#include "shell/main_window.h"
#include "shell/seldoma.h"
#include "startup/frm_opzioni.h"

namespace {

struct Silenzioso : IAvanzamentoCaricamento {
  void impostaEtichetta(const QString&, const QString&) override {}
};

// The course window on a sample course that holds no estimate: only its grids are of interest.
struct StampaNessuna : FinestraStampa {
  void MostraViewStam() override {}
};
struct RegoleGriglie : RegoleCorsiProgramma {
  using RegoleCorsiProgramma::RegoleCorsiProgramma;
  void AggControl(OperazioniCorsi&) override {}
};

// Three companies in the register, two of them members of the application's ATS; a course at the
// legal seat with two partners and the delegable sub-items of the expense catalogue.
void DatiGriglie() {
  for (const QString& sql : {
           QStringLiteral("INSERT INTO Operatori VALUES ('A', 301, 'ISTITUTO TECNICO SUPERIORE PER LE TECNOLOGIE "
                          "DELL''INFORMAZIONE', 'ITS', 'TCNSTT80A01H501Z', '01234567890', 1)"),
           QStringLiteral("INSERT INTO Operatori VALUES ('B', 45, 'CONSORZIO UNIVERSITARIO DELLA COSTA', 'CON', "
                          "'CNSNVR75B02G702K', '09876543210', 2)"),
           QStringLiteral("INSERT INTO Operatori VALUES ('C', 812, 'FONDAZIONE PER IL LAVORO', 'FON', "
                          "'FNDLVR90C03F205P', '11223344556', 1)"),
           QStringLiteral("INSERT INTO CorsiOperAtt VALUES (101, 'A', 101, 1, 1)"),
           QStringLiteral("INSERT INTO CorsiOperAtt VALUES (101, 'A', 301, 0, 0)"),
           QStringLiteral("INSERT INTO CorsiOperAtt VALUES (101, 'B', 45, 2, 0)"),
           QStringLiteral("INSERT INTO CorsiProp (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, Accorp, DesQualif) "
                          "VALUES (101, 'A', 101, 1, '0001', '0', 'LAUREA IN INFORMATICA')"),
           QStringLiteral("INSERT INTO CorsiPartner (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, Accorp, "
                          "CodFiscale, Denominazione, AttivitaSvolta) VALUES (101, 'A', 101, 1, '0001', '0', "
                          "'80012345678901AB', 'UNIVERSITA DEGLI STUDI DI VALDORA', 'DOCENZA E TUTORAGGIO')"),
           QStringLiteral("INSERT INTO CorsiPartner (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, Accorp, "
                          "CodFiscale, Denominazione, AttivitaSvolta) VALUES (101, 'A', 101, 1, '0001', '0', "
                          "'RSSMRA80A01H501U', 'ROSSI MARIA', 'COORDINAMENTO DIDATTICO')"),
           QStringLiteral("INSERT INTO CorsiSottoVociSpesa (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, Accorp, "
                          "VoceSpesa, SottoVoceSpesa, Selezionato) SELECT 101, 'A', 101, 1, '0001', '0', VoceSpesa, "
                          "SottoVoceSpesa, 0 FROM SottoVociSpesa"),
       })
    CorsiDB.execute(sql);
}

// On a display (Xvfb) the picture is what the display shows of the window; offscreen, the window's
// own drawing.
QPixmap Fotografa(QWidget& finestra) {
  if (QGuiApplication::platformName() != u"xcb") return finestra.grab();
  QElapsedTimer attesa;
  attesa.start();
  while (attesa.elapsed() < 400) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  return finestra.screen()->grabWindow(finestra.winId());
}

bool Salva(QWidget& finestra, const QString& cartella, const QString& nome) {
  finestra.show();
  QCoreApplication::processEvents();
  const QString file = QDir(cartella).filePath(nome + QStringLiteral(".png"));
  const bool fatto = Fotografa(finestra).save(file);
  std::printf("%s %dx%d at %d,%d%s\n", qPrintable(file), finestra.width(), finestra.height(), finestra.x(),
              finestra.y(), fatto ? "" : " (not saved)");
  finestra.hide();
  return fatto;
}

void Installazione(const QString& cartella) {
  qputenv("VESTRAMIL_HOME", cartella.toUtf8());
  ImpostaCartellaProgramma();
  const QString database = gPathApp + QStringLiteral("VESTRAMIL.mdb");
  cFileINI ini;
  ini.setNomeFile(gPathApp + QStringLiteral("VESTRAMIL.INI"));
  const QList<std::tuple<const char*, const char*, QString>> valori = {
      {"Installazione", "Tipo", QStringLiteral("Multiutenza")}, {"Installazione", "Versione", QStringLiteral("SERVER")},
      {"BaseDati", "Database", database},                       {"BaseDati", "NFileDB", QStringLiteral("VESTRAMIL.mdb")},
      {"Help", "FILEHELP", QStringLiteral("VESTRAMIL.html")}};
  for (const auto& [sezione, chiave, valore] : valori) {
    ini.setSezione(QString::fromLatin1(sezione));
    ini.Scrivi(QString::fromLatin1(chiave), valore);
  }
  gIni().setNomeFile(ini.NomeFile());
  gPathDB = database;
  gNomeFileDB = QStringLiteral("VESTRAMIL.mdb");
  gTipoInstallazione = QStringLiteral("Multiutenza");
  CreaDatabaseVuoto(database, PasswordDB());
  for (const char* sotto : {"tabelle", "registro"}) {
    const QDir da(QStringLiteral(VESTRAMIL_RISORSE "/") + QString::fromLatin1(sotto));
    for (const QString& f : da.entryList(QDir::Files)) QFile::copy(da.filePath(f), gPathApp + f);
  }
  CorsiDB.open(database, PasswordDB());
  RicollegaComandiDE();
  Silenzioso silenzioso;
  CaricaTabelleDecodifica(VarianteCaricamento::Avvio, silenzioso);
  InstallaBaseDati();
  CorsiDB.execute(QStringLiteral("INSERT INTO Installazione (NumDoma, GrupOpe, Operatore, Prov, Domanda, DenominazioneOP) "
                                 "SELECT 101, GrupOpe, Operatore, '000', 1, Denominazione FROM CorsiOper "
                                 "WHERE GrupOpe = 'A' AND Operatore = 101"));
  gNumDoma = 101;
  SalvaVarINI();
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "schermate_finestre <folder>\n");
    return 2;
  }
  const QString uscita = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  QDir().mkpath(uscita);
  ui::UsaLinguaItaliana(app);
  ui::setService(std::make_unique<ui::QtInteraction>());
  QTemporaryDir cartella;
  Installazione(cartella.path());

  Main main;
  main.Form_Load();
  main.mostraAttesa(QStringLiteral("Aggiornamento base dati in corso.\r\nAttendere..."));
  Salva(main, uscita, QStringLiteral("main_attesa"));
  main.nascondiAttesa();
  frmOpzioni opzioni;
  Salva(opzioni, uscita, QStringLiteral("opzioni"));
  opzioni.findChild<QRadioButton*>(QStringLiteral("optMioServ"))->setChecked(true);
  opzioni.findChild<QLineEdit*>(QStringLiteral("txtMioServ"))->setText(QStringLiteral("smtp.ente.it"));
  Salva(opzioni, uscita, QStringLiteral("opzioni_proprio_server"));
  Seldoma seldoma;
  Salva(seldoma, uscita, QStringLiteral("seldoma"));
  frmRiepDomanda riepilogo;
  Salva(riepilogo, uscita, QStringLiteral("riepilogo"));
  Browser browser;
  Salva(browser, uscita, QStringLiteral("assistenza"));
  QFileDialog dialogo(nullptr, QStringLiteral("File di Archivio"), gPathApp);
  dialogo.setNameFilter(QStringLiteral("Backup Predefinito (VESTRAMIL.zip)"));
  Salva(dialogo, uscita, QStringLiteral("dialogo_file"));

  DatiGriglie();
  {
    FrmComposizioneATS ats;
    Salva(ats, uscita, QStringLiteral("griglia_ats"));
  }
  {
    FrmElencoAziende aziende;
    Salva(aziende, uscita, QStringLiteral("griglia_aziende"));
  }
  {
    ImpostaSedeInteressata(QStringLiteral("1"), QStringLiteral("CENTRO DI FORMAZIONE ARDENZA - SEDE LEGALE"));
    StampaNessuna stampa;
    RegoleGriglie regole(stampa);
    Corsi corsi(regole);
    auto* schede = corsi.findChild<QTabWidget*>(QStringLiteral("SSTab1"));
    schede->setCurrentIndex(10);
    Salva(corsi, uscita, QStringLiteral("griglia_partner"));
    schede->setCurrentIndex(11);
    Salva(corsi, uscita, QStringLiteral("griglia_sottovoci"));
  }
  // Last: the backup window closes the database while it is open.
  frmBackup backup(&main);
  Salva(backup, uscita, QStringLiteral("backup"));
  CorsiDB.close();
  ui::setService(nullptr);
  return 0;
}
