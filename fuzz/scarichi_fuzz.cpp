// A server reply to one of the three downloads (decoding tables, register, companies) put through
// the download's own path, from the reply as received, into a program folder holding older files
// of names the downloads carry (some in other spellings), files of the user's that merely end in
// ".old" and a folder under a register file's name. What the folder must hold afterwards is read
// from the reply here, apart from the code under test: the names each download admits are listed
// below, and a plain reader of the package gives each admitted file's lines. The files of those
// names hold exactly those lines; the register download, refused without an operator file of a
// line, takes away the older register files the reply did not bring; the company download brings the flag
// Aggiorna.tab with a company file holding a company, and takes away an older company file when
// the reply has none. Every other file of the program folder stays as it was, and nothing changes
// above the folder, beside it or below it. A download fails exactly when the reply brings a file it
// takes but does not end as a package ends (its last line that is not blank "EOF", a line end
// after it), or a file it writes meets a folder or a name too long for the disk, and then leaves
// everything as it was. Input: a byte choosing the download, then the reply.
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>

#include <cstdio>
#include <iterator>

#include "dataupdate/scarico_installazione.h"
#include "installazione_fuzz.h"
#include "platform/runtime_error.h"
#include "platform/text/cp1252.h"
#include "platform/text/file_set_known.h"
#include "shared/globals.h"
#include "shared/pacchetto_testo.h"

namespace {

// The decoding tables, whose files "<Table>.txt" the table download carries with its flag files.
const char* const kTabelleDecodifica[] = {
    "Comuni", "Province", "Regioni", "TipoCompo", "TipoOper", "StatiEsteri", "Professioni", "AmbitiTerr",
    "AmmissioneSpese", "Asse", "Azione", "AzioneDestin", "AzioneScolari", "AzioneTipologia", "AzioneMassimali",
    "CentroCostoSpesa", "Certif", "Comparto", "Destin", "FigureProf", "Indiri", "Istituti", "MassimaliPar", "Misura",
    "ObbligoIstituto", "Orari", "Qualifi", "Scolari", "Settore", "SettoriProd", "IntervalloOreStage",
    "Accreditamenti", "Legami", "Metadati", "ProvinceLoghiIndir", "Direttiva", "SottoVociSpesa", "DB_T_ATECO_2007",
};

// Names in lower case: the downloads match them without regard to case.
QSet<QByteArray> nomiTabelle() {
  QSet<QByteArray> nomi = {"installa.tab", "aggiorna.tab"};
  for (const char* tabella : kTabelleDecodifica) nomi.insert(QByteArray(tabella).toLower() + ".txt");
  return nomi;
}

enum class Tipo { Tabelle, Registro, Aziende };

const QSet<QByteArray> kRegistro = {"oper.tx1",     "compo.tx1",   "sediocc.tx1",
                                   "sediutil.tx1", "corsipre.tx1", "percmod.tx1"};

struct Scarico {
  Tipo tipo;
  // The download's path once its reply is whole: the names of the files it wrote.
  QStringList (*estrai)(QByteArray);
  QSet<QByteArray> ammessi;
};

const Scarico kScarichi[] = {
    {Tipo::Tabelle, EstraiTabelle, nomiTabelle()},
    {Tipo::Registro, EstraiRegistro, kRegistro},
    {Tipo::Aziende, EstraiAziende, {"operatori.txt"}},
};

// Names the downloads carry, one of them or none, some spelt otherwise than the server does; and
// files of the user's beside them.
const QMap<QString, QByteArray> kVecchi = {
    {QStringLiteral("Installazione.txt"), "#INSTALLAZIONE#\r\n"},
    {QStringLiteral("Province.txt"), "#INSTALLAZIONE#\r\n#001#,#VECCHIA#,#VV#,#21#\r\n"},
    {QStringLiteral("Oper.tx1"), "#A#,#1#,#VECCHIO#\r\n"},
    {QStringLiteral("compo.tx1"), "#A#,#1#,#1#\r\n"},
    {QStringLiteral("SediOcc.tx1"), "#900#,#SALA VECCHIA#\r\n"},
    {QStringLiteral("percmod.tx1"), "#2#,#A#,#1#\r\n"},
    {QStringLiteral("Operatori.txt"), "#AGGIORNAMENTO#\r\n"},
    {QStringLiteral("installa.tab"), "Installazione\r\n"},
    {QStringLiteral("Province.txt.old"), "copia dell'utente\r\n"},
    {QStringLiteral("oper.tx1.old"), "altra copia\r\n"},
};
// A folder under a register file's name: a reply that writes it fails, one that does not leaves it.
const QByteArray kCartella = "corsipre.tx1";

// The reply's lines, ended by CR LF, LF or a lone CR.
QByteArrayList righe(const QByteArray& testo) {
  QByteArrayList risultato;
  QByteArray riga;
  for (qsizetype i = 0; i < testo.size(); ++i) {
    if (testo[i] != '\r' && testo[i] != '\n') {
      riga += testo[i];
      continue;
    }
    if (testo[i] == '\r' && i + 1 < testo.size() && testo[i + 1] == '\n') ++i;
    risultato << riga;
    riga.clear();
  }
  if (!riga.isEmpty()) risultato << riga;
  return risultato;
}

// The files the reply writes, by name in lower case: a line starting with # is a line of the
// current file, any other line names the next file (a name met again starts it anew); a name not
// admitted (a blank line and "EOF" among them) leaves no current file, so its lines go nowhere.
// A name padded with blanks is judged as it stands, blanks and all.
QMap<QByteArray, QByteArray> modello(const QByteArray& risposta, const QSet<QByteArray>& ammessi) {
  QMap<QByteArray, QByteArray> file;
  QByteArray corrente;
  for (const QByteArray& riga : righe(risposta)) {
    if (riga.startsWith('#')) {
      if (!corrente.isEmpty()) file[corrente] += riga + "\r\n";
      continue;
    }
    const QByteArray nome = riga.toLower();
    corrente = ammessi.contains(nome) ? nome : QByteArray();
    if (!corrente.isEmpty()) file[corrente].clear();
  }
  return file;
}

// Whether the reply ends as a package ends: its last line that is not blanks alone is "EOF" between
// blanks, and the reply ends with a line end.
bool intero(const QByteArray& risposta) {
  bool eof = false;
  for (const QByteArray& riga : righe(risposta)) {
    QByteArray pulita = riga;
    while (pulita.startsWith(' ')) pulita.remove(0, 1);
    while (pulita.endsWith(' ')) pulita.chop(1);
    if (riga.startsWith('#') || !pulita.isEmpty()) eof = !riga.startsWith('#') && pulita == "EOF";
  }
  return eof && (risposta.endsWith('\n') || risposta.endsWith('\r'));
}

// The tree around the program folder: the folder holding it (made for this process) and
// everything below.
struct Albero {
  QMap<QByteArray, QByteArray> programma;  // the program folder's files, by name in lower case
  QStringList nomi;                        // the same, spelt as on disk
  QMap<QString, QByteArray> intorno;       // every other entry by its path; a folder's ends in "/"
};

Albero albero() {
  Albero a;
  const QString programma = QDir(gPathApp).absolutePath();
  const QDir radice = QFileInfo(programma).dir();
  QDirIterator it(radice.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QFileInfo voce(it.next());
    if (voce.isDir() && !voce.isSymLink()) {
      a.intorno.insert(radice.relativeFilePath(voce.filePath()) + '/', {});
    } else if (voce.absolutePath() == programma) {
      // What the sets note of the files they placed is theirs, not the download's.
      if (voce.fileName() == QLatin1String(txt::fileset::kKnownName)) continue;
      const QByteArray nome = voce.fileName().toUtf8().toLower();
      fuzz::verifica(!a.programma.contains(nome), "one file a name, whatever its case");
      a.programma.insert(nome, fuzz::leggi(voce.filePath()));
      a.nomi << voce.fileName();
    } else {
      a.intorno.insert(radice.relativeFilePath(voce.filePath()), fuzz::leggi(voce.filePath()));
    }
  }
  return a;
}

// What the download does besides writing the reply's files: the older files it takes away, the
// files it adds; false when it refuses the set.
bool insieme(Tipo tipo, QMap<QByteArray, QByteArray>& scritti, QSet<QByteArray>& tolti) {
  if (tipo == Tipo::Registro) {
    // An operator file of no line brings no operator.
    if (scritti.value("oper.tx1").isEmpty()) return false;
    for (const QByteArray& nome : kRegistro)
      if (!scritti.contains(nome)) tolti.insert(nome);
  } else if (tipo == Tipo::Aziende) {
    if (!scritti.contains("operatori.txt"))
      tolti.insert("operatori.txt");
    else if (scritti["operatori.txt"].count("\r\n") >= 2)
      scritti["aggiorna.tab"] = "Aggiornamento Aziende\r\n";
  }
  return true;
}

// Whether the program folder's files are the older ones with the reply's files written over them
// and the ones taken away gone; what differs goes to the log.
bool comeModello(const Albero& prima, const Albero& dopo, const QMap<QByteArray, QByteArray>& scritti,
                 const QSet<QByteArray>& tolti) {
  QMap<QByteArray, QByteArray> attesi = prima.programma;
  for (const QByteArray& nome : tolti) attesi.remove(nome);
  for (auto it = scritti.cbegin(); it != scritti.cend(); ++it) attesi.insert(it.key(), it.value());
  if (dopo.programma == attesi) return true;
  for (auto it = attesi.cbegin(); it != attesi.cend(); ++it)
    if (dopo.programma.value(it.key(), "<assente>") != it.value()) std::fprintf(stderr, "fuzz: %s differs\n", it.key().constData());
  for (auto it = dopo.programma.cbegin(); it != dopo.programma.cend(); ++it)
    if (!attesi.contains(it.key())) std::fprintf(stderr, "fuzz: %s appeared\n", it.key().constData());
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The program folder alone in a folder of this process, so that a file written beside it shows;
  // the temporary files of everything else go where they went.
  static QTemporaryDir intorno;
  const QByteArray tmp = qgetenv("TMPDIR");
  qputenv("TMPDIR", intorno.path().toLocal8Bit());
  fuzz::installazione(fuzz::BaseDati::Nessuna, [] { QDir(gPathApp).mkdir(QString::fromLatin1(kCartella)); });
  if (tmp.isNull())
    qunsetenv("TMPDIR");
  else
    qputenv("TMPDIR", tmp);
  fuzz::verifica(QFileInfo(QDir(gPathApp).absolutePath()).dir() == QDir(intorno.path()), "the program folder sits alone");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  fuzz::nuovoInput();
  for (auto it = kVecchi.cbegin(); it != kVecchi.cend(); ++it) fuzz::scrivi(it.key(), it.value());
  const Scarico& s = kScarichi[data[0] % std::size(kScarichi)];
  const QByteArray risposta = fuzz::bytes(data + 1, size - 1);
  const Albero prima = albero();
  bool riuscito = true;
  QStringList scritti;
  try {
    scritti = s.estrai(risposta);
  } catch (const plat::RuntimeError&) {
    riuscito = false;
  } catch (const PacchettoTroncato&) {
    riuscito = false;
  }
  const Albero dopo = albero();
  fuzz::verifica(dopo.intorno == prima.intorno, "nothing changes above the program folder, beside it or below it");
  QMap<QByteArray, QByteArray> attesi = modello(risposta, s.ammessi);
  QSet<QByteArray> tolti;
  const bool accettato = insieme(s.tipo, attesi, tolti);
  bool ostacolo = false;  // what the download must fail on
  for (auto it = attesi.cbegin(); it != attesi.cend(); ++it) ostacolo |= it.key() == kCartella || it.key().size() > 255;
  // A reply that brings a file the download takes places it only when the package ends.
  const bool troncato = !attesi.isEmpty() && !intero(risposta);
  fuzz::verifica(riuscito == (!troncato && (!accettato || !ostacolo)),
                 "a download fails exactly on a package cut short, a folder or a name too long");
  if (!riuscito || !accettato) {
    fuzz::verifica(dopo.programma == prima.programma,
                   "a download that fails or refuses its set leaves every file as it was");
    fuzz::verifica(scritti.isEmpty(), "a refused set names no file");
    return 0;
  }
  for (const QString& nome : prima.nomi)
    fuzz::verifica(dopo.nomi.contains(nome) || tolti.contains(nome.toUtf8().toLower()),
                   "an older file keeps its name as spelt");
  fuzz::verifica(comeModello(prima, dopo, attesi, tolti),
                 "each admitted file holds its lines from the reply, those taken away are gone, the others stay");
  // A download counts what it wrote: those files, and no older one.
  QSet<QByteArray> detti;
  for (const QString& nome : scritti) detti.insert(nome.toUtf8().toLower());
  fuzz::verifica(detti == QSet<QByteArray>(attesi.keyBegin(), attesi.keyEnd()),
                 "the download names the files it wrote");
  return 0;
}
