#pragma once
// What the kill tests share: program folders holding an older set, the downloads run in child
// processes under guasti_preload (see it and scarico_interrotto), the next start in each folder,
// and the three downloads' cases.
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <ostream>
#include <vector>

namespace prova {

using Cartella = QMap<QString, QByteArray>;  // a program folder's files: name, content; a folder as "<name>/"

// The installation's own files, which no download touches.
extern const QStringList kInstallazione;

struct Caso {
  const char* tipo;      // the download: tabelle, registro, aziende
  QByteArray risposta;   // the server's reply
  Cartella vecchi;       // the set the folder holds before it
  Cartella nuovi;        // the set once it is done
  QStringList righeVecchie, righeNuove;  // the start's table rows after each
};
void PrintTo(const Caso& caso, std::ostream* os);
// Tables, register, companies.
std::vector<Caso> Casi();
// The same download with another reply: every "NUOV" of it "ALTR", and so in its set.
Caso Altro(const Caso& caso);

// An account a run takes (as root, through setpriv): its user, its own group, the groups it belongs
// to besides, its umask (-1: this process's).
struct Conto {
  unsigned utente = 0, gruppo = 0;
  std::vector<unsigned> altriGruppi;
  int umask = -1;
};

// The account the other-account cases run the start as.
constexpr unsigned kAltroUtente = 65534;
inline const Conto kAltroConto{kAltroUtente, kAltroUtente, {}, -1};

// Two accounts of one group, each with a group of its own besides, as the accounts of a shared
// installation are: the folder is the group's.
constexpr unsigned kGruppo = 65530;
inline Conto PrimoConto(int umask) { return {65531, 65531, {kGruppo}, umask}; }
inline Conto SecondoConto(int umask) { return {65532, 65532, {kGruppo}, umask}; }

// One program folder of an installation holding the older set.
class Installazione {
 public:
  explicit Installazione(const Caso& caso);
  QString file(const QString& nome) const { return cartella_ + u'/' + nome; }
  // Beside the program folder: the per-user values (each account's own, where a run takes one).
  QString configurazione(const std::optional<Conto>& conto = {}) const;
  // Beside it too: the temporary folder of an account's runs, its own (a TMPDIR of this process's
  // may let nobody else in).
  QString temporanea(const Conto& conto) const;
  const QString& percorso() const { return cartella_; }
  // A name beside the program folder, on its file system (a second link of a file there may stand
  // in the folder).
  QString accanto(const QString& nome) const { return dir_.filePath(nome); }
  void scrivi(const QString& nome, const QByteArray& byte) const;
  // Every entry of the folder but the installation's own, and what its folders hold: files with
  // their content, folders as "<name>/".
  Cartella contenuto() const;
  // The private folder a download left, "" for none.
  QString privata() const;
  // The folder, its files and the per-user values become kAltroUtente's (its group, group-writable),
  // as an installation shared by the accounts of a group; "" once done, else why it cannot be (not
  // root, or that account cannot run the helper: see AltroUtente), for the test's skip.
  QString cediAdAltroUtente() const;
  // The folder and the installation's files become the group kGruppo's, as an installation shared
  // by the accounts of a group: the folder 0770 (02770 with setgid), its files 0660, owned by the
  // first account; each account gets a folder of per-user values. "" once done, else why not.
  QString cediAlGruppo(bool setgid) const;
  // The folder copied aside with `cp -a` under nome, beside it: the same names and contents, each
  // file under another inode; with conLink, second links among them as they were, else each a file
  // of its own (a copy that keeps no links). "" once done, else what failed.
  QString copiaDaParte(const QString& nome, bool conLink) const;
  // The folder removed and the copy made under nome put back where it stood, as a backup put back.
  // "" once done, else what failed.
  QString rimettiDaParte(const QString& nome) const;

 private:
  QTemporaryDir dir_;
  QString cartella_;
};

// What kAltroUtente runs, where it may read it wherever the tree was built: scarico_interrotto,
// guasti_preload and the project's libraries they load, copied once into a folder of this test
// process's that every account may enter. perche is "" once a run of the copy as that account
// answered; else it says why not.
struct PerAltroUtente {
  QString programma, preload, librerie;
  QString perche;
};
const PerAltroUtente& AltroUtente();

// What a process printed: the lines that start with a prefix, without it.
QStringList Righe(const QString& uscita, const QString& inizio);

struct Scarico {
  bool ucciso = false;
  int codice = -1;
  QString uscita;
  QString errori;
};

// The library's settings for one run: its mode ("uccidi", "flush", "scrittura"), the step it acts
// at, and GUASTI_LENTO, GUASTI_SENZA_LINK, GUASTI_RINOMINA when given.
struct Guasti {
  QString modo = QStringLiteral("uccidi");
  QMap<QString, QString> altro;
};

// The download `argomenti` in each folder, as many at a time as the machine runs, the library
// acting at passi[i].
std::vector<Scarico> Scarica(const std::vector<const Installazione*>& cartelle, const QStringList& argomenti,
                             const std::vector<long>& passi, const Guasti& guasti = {},
                             const std::optional<Conto>& conto = {});

// The next start in one folder: what the folder held once the start had looked at it and removed
// its leftovers, the table rows after its table load, its boxes.
struct Avvio {
  Cartella vista;
  QStringList righe;
  QStringList messaggi;
};

// How the starts run: the whole start, one process for several folders, or the look alone, one
// process for each folder (and `insieme` of them at once in each folder); as this account or
// another.
struct ComeAvviare {
  bool soloSguardo = false;
  int insieme = 1;
  std::optional<Conto> conto;
  Guasti guasti;
};

// The next start in each folder; with `insieme` > 1, one Avvio for each start, folder by folder.
std::vector<Avvio> Avvia(const std::vector<const Installazione*>& cartelle, const ComeAvviare& come = {});

// One run of scarico_interrotto in a folder, started: a download or a start (argomenti), the library
// acting at passo.
std::unique_ptr<QProcess> Lancia(const Installazione& cartella, const QStringList& argomenti, long passo,
                                 const Guasti& guasti = {}, const std::optional<Conto>& conto = {});
// What a start run so printed, once it has ended.
Avvio Letto(QProcess& p);

// A set as readable text, for the failures.
std::string Mostra(const Cartella& c);
// The entries of a set that stand in a folder of it.
Cartella SenzaCartelle(Cartella c);

// One folder holding the older set for each step from 1 to passi, and the steps.
struct Cartelle {
  Cartelle(const Caso& caso, long passi);
  Cartelle(const Caso& caso, const std::vector<long>& passi);
  std::vector<std::unique_ptr<Installazione>> tutte;
  std::vector<const Installazione*> percorsi;
  std::vector<long> passo;
};

}  // namespace prova
