// schermate_finestre <folder>
// Saves a picture of the shell's windows, as the program draws them on the sample installation
// (tables and register of resources/, one application of A/101), into <folder>: the main window
// with its waiting panel, the options (also with the own mail server chosen), the application
// chooser, the summary, the backup window, the support request and a file dialog. Runs offscreen,
// or on the display of $DISPLAY when there is one (xvfb-run -a schermate_finestre <folder>);
// built with the tests, never installed.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdio>

#include "dataupdate/caricamento_registro.h"
#include "dataupdate/caricamento_tabelle.h"
#include "platform/ui/interaction.h"
#include "platform/ui/lingua.h"
#include "platform/ui/qt_interaction.h"
#include "shared/chiavi_installazione.h"
#include "shared/contesto.h"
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
  frmBackup backup(&main);
  Salva(backup, uscita, QStringLiteral("backup"));
  CorsiDB.close();
  ui::setService(nullptr);
  return 0;
}
