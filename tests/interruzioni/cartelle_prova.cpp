/*
 * Builds throwaway program folders holding an older set, runs the helper program on them in child
 * processes and turns what it prints into values a test can compare. Cartelle makes one
 * Installazione per step, Scarica or Lancia runs the download with the preload library steered
 * through environment variables, and Avvia runs the next start, whose Avvio can be held against
 * contenuto() and the sets of the Caso. Runs under another account go through setpriv and the
 * copies AltroUtente makes once per process, and their folder has to be handed over first with
 * cediAdAltroUtente or cediAlGruppo. Results stay tied to folders by index, whatever order the
 * processes end in.
 */
#include "cartelle_prova.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <sys/stat.h>
#include <unistd.h>

#include "support/fake_region_server.h"
#include "support/installazione.h"
#include "support/other_user.h"

namespace prova {

using test::FakeRegionServer;

// Both contenuto() and Leggi leave these names out, so the two views of a folder can be compared
// directly. The match is exact, case included, and a private folder ".file-set-XXXXXX" is not
// among them, so one left behind does show up.
const QStringList kInstallazione = {"VESTRAMIL.INI", "VESTRAMIL.mdb", "VESTRAMIL.mdb.lck", "VESTRAMIL.html",
                                    "VESTRAMIL.key", "CA_ROOT.DER",   ".file-set.lock", ".file-set.known"};

// GoogleTest finds this through the namespace of Caso and prints the short name instead of a dump
// of the object's bytes.
void PrintTo(const Caso& caso, std::ostream* os) { *os << caso.tipo; }

namespace {

// Where the folders go: a memory file system where the machine has one, since the steps are
// counted and broken here, not the disk's speed (each download flushes a dozen times); else a
// folder another account may enter, whatever TMPDIR is.
QString Radice() {
  // The six X at the end of the result are the template QTemporaryDir fills in, so each call's
  // path can serve for many folders side by side.
  const QFileInfo memoria(QStringLiteral("/dev/shm"));
  const bool inMemoria = memoria.isDir() && memoria.isWritable() && test::AltriEntrano(memoria.filePath());
  return (inMemoria ? memoria.filePath() : test::RadicePerAltri()) + QStringLiteral("/interruzioni-XXXXXX");
}

// Both words are four bytes long, so the reply keeps its length and every other byte its position:
// "NUOVA" becomes "ALTRA". The parameter is a copy, and the caller's bytes stay as they were.
QByteArray Altrimenti(QByteArray testo) { return testo.replace("NUOV", "ALTR"); }

// File names are kept and contents alone change, so both downloads write the same files.
Cartella Altrimenti(const Cartella& c) {
  Cartella altra;
  for (auto it = c.cbegin(); it != c.cend(); ++it) altra.insert(it.key(), Altrimenti(it.value()));
  return altra;
}

// Each row is copied before the replacement, since replace() works in place and the list is const.
QStringList Altrimenti(const QStringList& righe) {
  QStringList altre;
  for (const QString& r : righe) altre << QString(r).replace(QLatin1String("NUOV"), QLatin1String("ALTR"));
  return altre;
}

// The owner goes first because chown may clear set-id bits, which the chmod after it then puts in
// place. A negative modo leaves the mode alone. Needs root, and stops at the first call that
// fails.
bool Cedi(const QString& percorso, unsigned utente, unsigned gruppo, int modo) {
  const QByteArray nome = QFile::encodeName(percorso);
  return ::chown(nome.constData(), utente, gruppo) == 0 && (modo < 0 || ::chmod(nome.constData(), mode_t(modo)) == 0);
}

// The libraries a program loads from the build tree, as the dynamic loader finds them.
QStringList LibrerieDelProgetto(const QString& programma) {
  // If ldd cannot be run the list is empty; a library missing for that reason makes the trial run
  // in PreparaAltroUtente fail, which is where it gets reported.
  QProcess ldd;
  ldd.start("ldd", {programma});
  if (!ldd.waitForFinished(30000)) return {};
  QStringList librerie;
  // Takes the path out of a line such as "libx.so => /build/libx.so (0x7f00)". Lines without an
  // arrow give an empty capture, which the prefix test below drops.
  static const QRegularExpression trovata(QStringLiteral("=> (\\S+) \\("));
  for (const QString& riga : QString::fromLocal8Bit(ldd.readAllStandardOutput()).split(u'\n')) {
    const QString percorso = trovata.match(riga).captured(1);
    // The closing slash keeps out a neighbour whose name merely begins the same, such as "build2"
    // beside "build". System libraries are not copied, as the other account finds them where they
    // are.
    if (percorso.startsWith(QStringLiteral(VESTRAMIL_BUILD_DIR "/"))) librerie << percorso;
  }
  return librerie;
}

// QFile::copy refuses a target that exists, so the caller checks for that first. The mode lets
// every account read and run the copy.
bool CopiaLeggibile(const QString& da, const QString& a) {
  return QFile::copy(da, a) && ::chmod(QFile::encodeName(a).constData(), 0755) == 0;
}

// Each way out fills perche except the last, reached with it still empty when the trial run
// answered. Callers test perche before using the paths.
PerAltroUtente PreparaAltroUtente() {
  PerAltroUtente copia;
  if (::geteuid() != 0) {
    copia.perche = QStringLiteral("no other account to run as (not root)");
    return copia;
  }
  // Static, so that the folder outlives this call: the paths returned point into it, and it is
  // removed when the process ends.
  static QTemporaryDir cartella(Radice());
  const QString dove = cartella.path();
  copia.programma = dove + QStringLiteral("/scarico_interrotto");
  copia.preload = dove + QStringLiteral("/guasti_preload.so");
  copia.librerie = dove;
  // QTemporaryDir makes its folder for the owner alone, hence the chmod before the copies are of
  // use to another account.
  bool copiato = ::chmod(QFile::encodeName(dove).constData(), 0755) == 0 &&
                 CopiaLeggibile(SCARICO_INTERROTTO, copia.programma) && CopiaLeggibile(GUASTI_PRELOAD, copia.preload);
  for (const QString& libreria : LibrerieDelProgetto(SCARICO_INTERROTTO) + LibrerieDelProgetto(GUASTI_PRELOAD)) {
    const QString nome = dove + u'/' + QFileInfo(libreria).fileName();
    // The program and the preload library may load the same project library; the second mention is
    // skipped, since copying onto the first would fail and count as an error.
    if (!QFileInfo::exists(nome)) copiato = copiato && CopiaLeggibile(libreria, nome);
  }
  if (!copiato) {
    copia.perche = QStringLiteral("the helper could not be copied into ") + dove;
    return copia;
  }
  // One run of the copy as that account: a folder above the copy it may not enter, or no such
  // account, shows here.
  QProcess prova;
  // The copies are found through this path, as those in the build tree may be out of the account's
  // reach. The preload library is not loaded in this trial.
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  ambiente.insert("LD_LIBRARY_PATH", copia.librerie);
  prova.setProcessEnvironment(ambiente);
  const QString conto = QString::number(kAltroUtente);
  prova.start("setpriv", {"--reuid=" + conto, "--regid=" + conto, "--clear-groups", copia.programma, "pronto"});
  if (!prova.waitForFinished(30000) || prova.exitCode() != 0 || prova.readAllStandardOutput() != "pronto\n")
    copia.perche = QStringLiteral("the account %1 cannot run %2: %3")
                       .arg(conto, copia.programma, QString::fromLocal8Bit(prova.readAllStandardError()).trimmed());
  return copia;
}

// Everything a child needs to know about its folder and its faults travels in the environment, on
// top of this process's own. With an account, the preload library, the project libraries and the
// temporary folder are all ones that account can reach.
QProcessEnvironment Ambiente(const Installazione& cartella, long passo, const Guasti& guasti,
                             const std::optional<Conto>& conto) {
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  ambiente.insert("VESTRAMIL_HOME", cartella.percorso());
  ambiente.insert("XDG_CONFIG_HOME", cartella.configurazione(conto));
  ambiente.insert("QT_QPA_PLATFORM", "offscreen");
  ambiente.insert("LD_PRELOAD", conto ? AltroUtente().preload : QStringLiteral(GUASTI_PRELOAD));
  if (conto) {
    ambiente.insert("LD_LIBRARY_PATH", AltroUtente().librerie);
    ambiente.insert("TMPDIR", cartella.temporanea(*conto));
  }
  // Written in octal: a umask of 027, which is 23 in decimal, goes out as "27". A negative one
  // sets no variable.
  if (conto && conto->umask >= 0) ambiente.insert("PROVA_UMASK", QString::number(conto->umask, 8));
  ambiente.insert("GUASTI_CARTELLA", cartella.percorso());
  // Starts made by Avvia pass 0 here, while the steps that Cartelle counts out begin at 1.
  ambiente.insert("GUASTI_PASSO", QString::number(passo));
  ambiente.insert("GUASTI_MODO", guasti.modo);
  // Inserted last, so a name given in altro replaces the value set above for it.
  for (auto it = guasti.altro.cbegin(); it != guasti.altro.cend(); ++it) ambiente.insert(it.key(), it.value());
  return ambiente;
}

// Processes as many at a time as the machine runs: each started by `avvia`, each ended by `finito`.
void InParallelo(size_t quanti, const std::function<void(size_t, QProcess&)>& avvia,
                 const std::function<void(size_t, QProcess&)>& finito) {
  // Two at least, even where the thread count is unknown or one.
  const size_t insieme = size_t(std::max(2, QThread::idealThreadCount()));
  std::vector<std::pair<size_t, std::unique_ptr<QProcess>>> inCorso;
  size_t prossimo = 0;
  while (prossimo < quanti || !inCorso.empty()) {
    while (prossimo < quanti && inCorso.size() < insieme) {
      auto p = std::make_unique<QProcess>();
      avvia(prossimo, *p);
      // The index is stored with its process and moves on only after avvia has used it, because
      // processes finish in any order and finito must know whose result it holds.
      inCorso.emplace_back(prossimo++, std::move(p));
    }
    for (auto it = inCorso.begin(); it != inCorso.end();) {
      QProcess& p = *it->second;
      // The wait of 2 ms per running process paces the loop and lets QProcess take in output
      // without an event loop. A process that failed to start is already NotRunning and goes
      // straight to finito.
      if (p.state() != QProcess::NotRunning && !p.waitForFinished(2)) {
        ++it;
        continue;
      }
      // Called before the erase, which destroys the process: finito has to read all the output it
      // wants here.
      finito(it->first, p);
      it = inCorso.erase(it);
    }
  }
}

// The lines a start printed for its folders, into the Avvio of each.
void Leggi(const QString& uscita, const std::function<Avvio*(const QString&)>& di) {
  // Lines belong to the last "avvio <folder>" seen. Those before the first one are skipped, as are
  // those after a folder for which di returns null, up to the next such line.
  Avvio* corrente = nullptr;
  for (const QString& riga : uscita.split(u'\n')) {
    if (riga.startsWith(u"avvio ")) {
      corrente = di(riga.mid(6));
    } else if (!corrente) {
      continue;
    } else if (riga.startsWith(u"file ")) {
      // The line is "file <name> <base64>": field 1 is the name and the rest is the content, an
      // empty file giving empty bytes.
      const QString nome = riga.section(u' ', 1, 1);
      if (!kInstallazione.contains(nome))
        corrente->vista.insert(nome, QByteArray::fromBase64(riga.section(u' ', 2).toLatin1()));
    } else if (riga.startsWith(u"cartella ")) {
      // The slash is added to match how contenuto() writes folders.
      corrente->vista.insert(riga.mid(9) + u'/', {});
    } else if (riga.startsWith(u"riga ")) {
      corrente->righe << riga.mid(5);
    } else if (riga.startsWith(u"box: ") || riga.startsWith(u"fine del programma")) {
      // Kept whole, prefix included, so that a box and an end of the program can be told apart in
      // messaggi.
      corrente->messaggi << riga;
    }
  }
}

// The process's environment must be set before this call, as start() takes it over. With an
// account, the copied program runs instead of the one in the build tree.
void Esegui(QProcess& p, const QStringList& argomenti, const std::optional<Conto>& conto) {
  if (!conto) {
    p.start(SCARICO_INTERROTTO, argomenti);
    return;
  }
  QStringList gruppi;
  for (unsigned g : conto->altriGruppi) gruppi << QString::number(g);
  // setpriv wants to be told what becomes of the supplementary groups when the group changes: they
  // are replaced by the account's own list, or cleared, so that none of root's groups stay and
  // open a folder the account could not enter.
  p.start("setpriv", QStringList{"--reuid=" + QString::number(conto->utente), "--regid=" + QString::number(conto->gruppo),
                                 gruppi.isEmpty() ? QStringLiteral("--clear-groups") : "--groups=" + gruppi.join(u','),
                                 AltroUtente().programma} +
                         argomenti);
}

}  // namespace

// The copying and the trial run happen at the first call, and a failure is remembered just as a
// success is.
const PerAltroUtente& AltroUtente() {
  static const PerAltroUtente copia = PreparaAltroUtente();
  return copia;
}

// nuovi is the complete set expected afterwards, so what it lacks must be gone: "percmod.tx1" of
// the register is in vecchi alone. Its keys carry the spelling expected on disk, as with
// "Oper.tx1", which the reply calls "oper.tx1". Contents end each line with CR LF, and a file
// brought without lines is empty.
std::vector<Caso> Casi() {
  return {
      // Tables: two tables and the flag over an older pair and its flag; one table new to the folder.
      Caso{"tabelle",
           FakeRegionServer::package({{"aggiorna.tab", {"#Aggiornamento#"}},
                                      {"Province.txt", {"#AGGIORNAMENTO#", "#001#,#NUOVA#,#NN#,#21#"}},
                                      {"Orari.txt", {"#AGGIORNAMENTO#", "#5#,#SERALE NUOVO#"}},
                                      {"Regioni.txt", {"#AGGIORNAMENTO#", "#21#,#REGIONE NUOVA#"}}}),
           {{"aggiorna.tab", "vecchio\r\n"},
            {"Province.txt", "#AGGIORNAMENTO#\r\n#001#,#VECCHIA#,#VV#,#21#\r\n"},
            {"Orari.txt", "#AGGIORNAMENTO#\r\n#4#,#SERALE VECCHIO#\r\n"}},
           {{"aggiorna.tab", "#Aggiornamento#\r\n"},
            {"Province.txt", "#AGGIORNAMENTO#\r\n#001#,#NUOVA#,#NN#,#21#\r\n"},
            {"Orari.txt", "#AGGIORNAMENTO#\r\n#5#,#SERALE NUOVO#\r\n"},
            {"Regioni.txt", "#AGGIORNAMENTO#\r\n#21#,#REGIONE NUOVA#\r\n"}},
           {"Province 001|VECCHIA", "Orari 4|SERALE VECCHIO"},
           {"Province 001|NUOVA", "Orari 5|SERALE NUOVO", "Regioni 21|REGIONE NUOVA"}},
      // Register: over an older set spelt otherwise, one older file the reply does not bring.
      Caso{"registro",
           FakeRegionServer::package({{"oper.tx1", {"#A#,#101#,#ENTE NUOVO#,##,#CF#"}},
                                      {"compo.tx1", {"#A#,#101#,#1#,#SL#,#SEDE NUOVA#"}},
                                      {"sediocc.tx1", {"#901#,#SALA NUOVA#"}},
                                      {"sediutil.tx1", {"#A#,#101#,#1#,#901#"}},
                                      {"corsipre.tx1", {}}}),
           {{"Oper.tx1", "#A#,#7#,#ENTE VECCHIO#,##,#CF7#\r\n"},
            {"compo.tx1", "#A#,#7#,#1#,#SL#,#SEDE VECCHIA#\r\n"},
            {"SediOcc.tx1", "#900#,#SALA VECCHIA#\r\n"},
            {"sediutil.tx1", "#A#,#7#,#1#,#900#\r\n"},
            {"corsipre.tx1", "#1#,#A#,#7#\r\n"},
            {"percmod.tx1", "#2#,#A#,#7#\r\n"}},
           {{"Oper.tx1", "#A#,#101#,#ENTE NUOVO#,##,#CF#\r\n"},
            {"compo.tx1", "#A#,#101#,#1#,#SL#,#SEDE NUOVA#\r\n"},
            {"SediOcc.tx1", "#901#,#SALA NUOVA#\r\n"},
            {"sediutil.tx1", "#A#,#101#,#1#,#901#\r\n"},
            {"corsipre.tx1", ""}},
           {},
           {}},
      // Companies: the company file and the flag that has the start load it, over an older file.
      Caso{"aziende",
           FakeRegionServer::package({{"Operatori.txt", {"#AGGIORNAMENTO#", "#A#,#101#,#AZIENDA NUOVA#",
                                                         "#A#,#102#,#ALTRA AZIENDA#"}}}),
           {{"Operatori.txt", "#AGGIORNAMENTO#\r\n#A#,#7#,#AZIENDA VECCHIA#\r\n"}},
           {{"Operatori.txt", "#AGGIORNAMENTO#\r\n#A#,#101#,#AZIENDA NUOVA#\r\n#A#,#102#,#ALTRA AZIENDA#\r\n"},
            {"Aggiorna.tab", "Aggiornamento Aziende\r\n"}},
           {},
           {"Operatori A|101|AZIENDA NUOVA", "Operatori A|102|ALTRA AZIENDA"}},
  };
}

// The older set and its rows stay the same, so this download and the original can meet in one
// folder and still be told apart: "SERALE NUOVO" against "SERALE ALTRO". Text without "NUOV", such
// as "ALTRA AZIENDA", is equal in both.
Caso Altro(const Caso& caso) {
  return {caso.tipo,          Altrimenti(caso.risposta), caso.vecchi, Altrimenti(caso.nuovi), caso.righeVecchie,
          Altrimenti(caso.righeNuove)};
}

// The program folder is one level down in the temporary one, so that settings, temporary folders
// and copies can stand beside it without turning up in contenuto().
Installazione::Installazione(const Caso& caso) : dir_(Radice()) {
  QDir(dir_.path()).mkdir("programma");
  // Taken after the mkdir, since the canonical path of something that does not exist is empty.
  // Avvia finds a folder's results by comparing this string with the one the child prints.
  cartella_ = QFileInfo(dir_.filePath("programma")).canonicalFilePath();
  test::DatabaseVuoto(file("VESTRAMIL.mdb"));
  // The database is named by its full path, which still holds after rimettiDaParte because the
  // copy returns to the same place.
  scrivi("VESTRAMIL.INI", "[Installazione]\r\nTipo=Multiutenza\r\nVersione=SERVER\r\nPROVIDER=SQLCipher\r\n"
                          "[BaseDati]\r\nDatabase=" + file("VESTRAMIL.mdb").toUtf8() +
                              "\r\nNFileDB=VESTRAMIL.mdb\r\n[Help]\r\nFILEHELP=VESTRAMIL.html\r\n[CONNESSIONE]\r\n");
  scrivi("VESTRAMIL.html", "<html><body></body></html>");
  for (auto it = caso.vecchi.cbegin(); it != caso.vecchi.cend(); ++it) scrivi(it.key(), it.value());
}

// ASSERT_TRUE leaves this method only: the test is marked as failed but the caller goes on. Bytes
// are written without line end translation, so CR LF must be in them already.
void Installazione::scrivi(const QString& nome, const QByteArray& byte) const {
  QFile f(file(nome));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(byte);
}

Cartella Installazione::contenuto() const {
  Cartella c;
  // A lambda cannot name itself, so it receives itself as sotto; the stated return type is what
  // allows that call inside its own body.
  const auto elenca = [&c](const QString& percorso, const QString& prima, const auto& sotto) -> void {
    for (const QFileInfo& v :
         QDir(percorso).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
      const QString nome = prima + v.fileName();
      // The name is compared with its folder in front, so only entries at the top are left out:
      // "x/VESTRAMIL.INI" would be listed.
      if (kInstallazione.contains(nome)) continue;
      QFile f(v.filePath());
      // A link to a folder is not followed, and as it cannot be opened as a file it gets no entry
      // either.
      if (v.isDir() && !v.isSymLink()) {
        c.insert(nome + u'/', {});
        // Goes one level down and no further: in a folder "a", a folder "b" appears as "a/b/"
        // without its contents.
        if (prima.isEmpty()) sotto(v.filePath(), nome + u'/', sotto);
      } else if (f.open(QIODevice::ReadOnly)) {
        c.insert(nome, f.readAll());
      }
    }
  };
  elenca(cartella_, QString(), elenca);
  return c;
}

// The pattern asks for a hyphen and six characters, so ".file-set.lock" and ".file-set.known" do
// not match. Names with a leading dot are listed only because of QDir::Hidden. With several, the
// first by name is returned.
QString Installazione::privata() const {
  const QStringList privata = QDir(cartella_).entryList({".file-set-??????"}, QDir::Dirs | QDir::Hidden);
  return privata.isEmpty() ? QString() : file(privata.first());
}

// Gives the path without creating the folder; for an account the cedi methods do that and set the
// owner.
QString Installazione::configurazione(const std::optional<Conto>& conto) const {
  return conto ? dir_.filePath(QStringLiteral("config-%1").arg(conto->utente)) : dir_.filePath("config");
}

QString Installazione::temporanea(const Conto& conto) const {
  return dir_.filePath(QStringLiteral("tmp-%1").arg(conto.utente));
}

// To be called once the files are in place: a file written later by this process would belong to
// root.
QString Installazione::cediAdAltroUtente() const {
  if (!AltroUtente().perche.isEmpty()) return AltroUtente().perche;
  const QString nonCeduta = QStringLiteral("the folder could not be given to the other account: ") + cartella_;
  // The folders above let the account in.
  if (::chmod(QFile::encodeName(dir_.path()).constData(), 0755) != 0) return nonCeduta;
  const QString config = configurazione(kAltroConto);
  QDir().mkpath(config);
  const QString temporanea = this->temporanea(kAltroConto);
  QDir().mkpath(temporanea);
  if (!Cedi(cartella_, kAltroUtente, kAltroUtente, 0775) || !Cedi(config, kAltroUtente, kAltroUtente, 0775) ||
      !Cedi(temporanea, kAltroUtente, kAltroUtente, 0700))
    return nonCeduta;
  // Files change owner and keep their mode. Folders inside the program folder are not touched.
  for (const QFileInfo& v : QDir(cartella_).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
    if (!Cedi(v.filePath(), kAltroUtente, kAltroUtente, -1)) return nonCeduta;
  return QString();
}

// Both accounts reach the folder through kGruppo alone, as neither has it as its primary group and
// others get no access at all.
QString Installazione::cediAlGruppo(bool setgid) const {
  if (!AltroUtente().perche.isEmpty()) return AltroUtente().perche;
  const QString nonCeduta = QStringLiteral("the folder could not be given to the group: ") + cartella_;
  if (::chmod(QFile::encodeName(dir_.path()).constData(), 0755) != 0) return nonCeduta;
  const unsigned proprietario = PrimoConto(-1).utente;
  // The trust the fake server writes at each download, as an installation brings it.
  if (!QFileInfo::exists(file("CA_ROOT.DER"))) scrivi("CA_ROOT.DER", "");
  // With setgid, new entries take the folder's group, 65530. Without it, they take the primary
  // group of whoever creates them, 65531 or 65532, which the other account is not in.
  if (!Cedi(cartella_, proprietario, kGruppo, setgid ? 02770 : 0770)) return nonCeduta;
  // Runs after CA_ROOT.DER has been written above, so that file changes hands too.
  for (const QFileInfo& v : QDir(cartella_).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
    if (!Cedi(v.filePath(), proprietario, kGruppo, 0660)) return nonCeduta;
  for (const Conto& conto : {PrimoConto(-1), SecondoConto(-1)}) {
    // Closed to everyone but their owner, so neither account can lean on the other's settings or
    // temporary files.
    for (const QString& propria : {configurazione(conto), temporanea(conto)})
      if (!QDir().mkpath(propria) || !Cedi(propria, conto.utente, conto.gruppo, 0700)) return nonCeduta;
  }
  return QString();
}

namespace {

// The target must not exist: cp would otherwise put the source inside it, as "<a>/programma", and
// still report success.
bool CopiaCp(const QString& da, const QString& a, bool conLink) {
  QProcess p;
  QStringList argomenti = {"-a", da, a};
  // After -a, which would preserve the links again.
  if (!conLink) argomenti.insert(1, "--no-preserve=links");
  p.start("cp", argomenti);
  return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

}  // namespace

// Use a new nome for each copy that is kept. The INI in the copy goes on naming the database of
// the original folder.
QString Installazione::copiaDaParte(const QString& nome, bool conLink) const {
  return CopiaCp(cartella_, dir_.filePath(nome), conLink) ? QString() : QStringLiteral("cp -a ") + cartella_;
}

QString Installazione::rimettiDaParte(const QString& nome) const {
  const QString copia = dir_.filePath(nome);
  // Has to come before the copy back, which would otherwise land inside the old folder.
  if (!QDir(cartella_).removeRecursively()) return QStringLiteral("the folder could not be removed: ") + cartella_;
  // Links among the copy's files are as the copy made them.
  if (!CopiaCp(copia, cartella_, true)) return QStringLiteral("cp -a ") + copia;
  // The copy is used up, so putting the folder back again takes another copiaDaParte first.
  if (!QDir(copia).removeRecursively()) return QStringLiteral("the copy could not be removed: ") + copia;
  return QString();
}

// Lines keep their order; with no match the list is empty.
QStringList Righe(const QString& uscita, const QString& inizio) {
  QStringList r;
  for (const QString& riga : uscita.split(u'\n'))
    if (riga.startsWith(inizio)) r << riga.mid(inizio.size());
  return r;
}

// passi needs an entry for each folder, as both are read with the same index. The arguments are
// the same for every run, and each child learns its folder from the environment.
std::vector<Scarico> Scarica(const std::vector<const Installazione*>& cartelle, const QStringList& argomenti,
                             const std::vector<long>& passi, const Guasti& guasti, const std::optional<Conto>& conto) {
  // Sized beforehand, so each process fills the slot of its own folder and the result follows the
  // order of cartelle.
  std::vector<Scarico> esiti(cartelle.size());
  InParallelo(
      cartelle.size(),
      [&](size_t i, QProcess& p) {
        p.setProcessEnvironment(Ambiente(*cartelle[i], passi[i], guasti, conto));
        Esegui(p, argomenti, conto);
      },
      [&](size_t i, QProcess& p) {
        // An end by a signal counts as ucciso. That holds under setpriv too, which is replaced by
        // the program it runs.
        esiti[i] = {p.exitStatus() == QProcess::CrashExit, p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                    QString::fromUtf8(p.readAllStandardError())};
      });
  return esiti;
}

// Only the look alone heeds come.insieme; a whole start gives one Avvio per folder whatever its
// value.
std::vector<Avvio> Avvia(const std::vector<const Installazione*>& cartelle, const ComeAvviare& come) {
  if (come.soloSguardo) {
    // Each start a process of its own, the starts of one folder at once.
    const size_t insieme = size_t(std::max(1, come.insieme));
    std::vector<Avvio> avvii(cartelle.size() * insieme);
    // Folders per batch, so that the processes together roughly fill the machine: with 8 threads
    // and 3 starts a folder, 8 / 3 gives 2 folders and 6 processes. With 16 starts the division
    // gives 0, raised to 1.
    const size_t perVolta = std::max<size_t>(1, size_t(std::max(2, QThread::idealThreadCount())) / insieme);
    for (size_t primo = 0; primo < cartelle.size(); primo += perVolta) {
      std::vector<std::unique_ptr<QProcess>> processi;
      const size_t fine = std::min(cartelle.size(), primo + perVolta);
      for (size_t i = primo; i < fine; ++i)
        for (size_t j = 0; j < insieme; ++j)
          processi.push_back(Lancia(*cartelle[i], {"sguardo", cartelle[i]->percorso()}, 0, come.guasti, come.conto));
      // The k-th process of a batch matches its place in the result: with 3 starts a folder and a
      // batch beginning at folder 2, k = 4 goes to 2 * 3 + 4 = 10, the second start of folder 3.
      for (size_t k = 0; k < processi.size(); ++k) avvii[primo * insieme + k] = Letto(*processi[k]);
    }
    return avvii;
  }
  std::vector<Avvio> avvii(cartelle.size());
  const size_t processi = size_t(std::max(2, QThread::idealThreadCount()));
  // Rounded up, so that no folder is left over: 10 folders on 8 processes give (10 + 7) / 8 = 2
  // each, and five processes are started.
  const size_t perProcesso = (cartelle.size() + processi - 1) / processi;
  std::vector<std::unique_ptr<QProcess>> avviati;
  for (size_t primo = 0; primo < cartelle.size(); primo += perProcesso) {
    QStringList argomenti = {"avvio"};
    for (size_t i = primo; i < std::min(cartelle.size(), primo + perProcesso); ++i)
      argomenti << cartelle[i]->percorso();
    avviati.push_back(std::make_unique<QProcess>());
    // The environment can name one folder, the first of the group; the full list goes in the
    // arguments.
    avviati.back()->setProcessEnvironment(Ambiente(*cartelle[primo], 0, come.guasti, come.conto));
    Esegui(*avviati.back(), argomenti, come.conto);
  }
  QString uscita;
  for (auto& p : avviati) {
    // Waited for in turn while the others keep running. A failed expectation does not stop the
    // loop, so the output of the remaining processes is still gathered.
    EXPECT_TRUE(p->waitForFinished(120000));
    EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    uscita += QString::fromUtf8(p->readAllStandardOutput());
  }
  // The outputs are joined before reading, and the path printed after "avvio" leads back to the
  // folder. The pointers given out stay valid because avvii no longer changes size.
  Leggi(uscita, [&](const QString& cartella) -> Avvio* {
    for (size_t i = 0; i < cartelle.size(); ++i)
      if (cartelle[i]->percorso() == cartella) return &avvii[i];
    return nullptr;
  });
  return avvii;
}

// Returns without waiting, so that a test can act while the child runs. Hold on to the pointer:
// destroying a QProcess kills what it is still running.
std::unique_ptr<QProcess> Lancia(const Installazione& cartella, const QStringList& argomenti, long passo,
                                 const Guasti& guasti, const std::optional<Conto>& conto) {
  auto p = std::make_unique<QProcess>();
  p->setProcessEnvironment(Ambiente(cartella, passo, guasti, conto));
  Esegui(*p, argomenti, conto);
  return p;
}

// Meant for a process that looks at one folder: every "avvio" line leads to the same Avvio,
// whatever path it names. The output is consumed, so a second call would find nothing.
Avvio Letto(QProcess& p) {
  Avvio avvio;
  EXPECT_TRUE(p.waitForFinished(120000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  Leggi(QString::fromUtf8(p.readAllStandardOutput()), [&avvio](const QString&) { return &avvio; });
  return avvio;
}

// Bytes are read as Latin-1 and written as UTF-8, so content that is not valid text still prints.
std::string Mostra(const Cartella& c) {
  std::string testo;
  for (auto it = c.cbegin(); it != c.cend(); ++it)
    testo += "\n  " + it.key().toStdString() + ": " + QString::fromLatin1(it.value()).toStdString();
  return testo;
}

// A slash marks both a folder, "x/", and what it holds, "x/y", so both go. The set is a copy, and
// the caller's stays whole.
Cartella SenzaCartelle(Cartella c) {
  for (auto it = c.begin(); it != c.end();) it = it.key().contains(u'/') ? c.erase(it) : std::next(it);
  return c;
}

// Steps count from 1, so passi = 3 gives 1, 2, 3 and 0 gives no folders. The three vectors share
// one index and can be handed to Scarica as they are.
Cartelle::Cartelle(const Caso& caso, long passi) {
  for (long n = 1; n <= passi; ++n) passo.push_back(n);
  for (size_t i = 0; i < passo.size(); ++i) {
    tutte.push_back(std::make_unique<Installazione>(caso));
    // The pointer stays good while tutte grows, since each Installazione lives on the heap and
    // only its owner moves.
    percorsi.push_back(tutte.back().get());
  }
}

// Takes the steps as they come, in their order; a step listed twice gets two folders.
Cartelle::Cartelle(const Caso& caso, const std::vector<long>& passi) : passo(passi) {
  for (size_t i = 0; i < passo.size(); ++i) {
    tutte.push_back(std::make_unique<Installazione>(caso));
    percorsi.push_back(tutte.back().get());
  }
}

}  // namespace prova
