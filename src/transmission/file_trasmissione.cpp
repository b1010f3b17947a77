/*
 * Turns one application into the lines of the transmission file and writes them to an open device.
 * ScriviFileTrasmissione runs the record writers in a fixed order; a writer fills the single
 * RigaFile held by ScritturaTrasmissione, which goes to the device when the line is closed. Column
 * values pass through colonna or importo straight into the line's bytes, and separators and line
 * breaks inside them are replaced on the way. Failures travel as exceptions up to EseguiScrittore,
 * which shows a box and turns them into false, and the first false ends the file.
 */
#include "transmission/file_trasmissione.h"

#include <QIODevice>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/db/catalog.h"
#include "platform/db/row_reader.h"
#include "platform/text/cp1252.h"
#include "platform/text/italian.h"
#include "platform/text/rounding.h"
#include "platform/text/variant.h"
#include "platform/ui/interaction.h"
#include "shared/errore_imprevisto.h"
#include "transmission/record_trasmissione.h"

ContestoFile ContestoFile::Del(const QDate& oggi) {
  return {QStringLiteral("85"), QStringLiteral("2012"), oggi.toString(QStringLiteral("yyyyMMdd"))};
}

ScritturaTrasmissione::ScritturaTrasmissione(QIODevice& uscita, db::Connection& db, ContestoFile contesto,
                                             QString email)
    : uscita_(uscita), db_(db), contesto_(std::move(contesto)), email_(std::move(email)) {}

// Every line reuses one buffer, so a reference from an earlier call now leads to the new line, and
// a line left half built by an exception is dropped here.
RigaFile& ScritturaTrasmissione::NuovaRiga() {
  riga_.inizia();
  return riga_;
}

void ScritturaTrasmissione::ChiudiRiga() {
  const QByteArray& riga = riga_.fine();
  if (uscita_.write(riga) != riga.size()) throw plat::RuntimeError(plat::ErrorKind::PathFileAccess);
}

RigaFile& ScritturaTrasmissione::NuovoRecord(QStringView lettera, int numDoma, QStringView anno) {
  NuovaRiga().campo().testo(lettera);
  riga_.campo().numero(numDoma);
  riga_.campo().testo(contesto_.CodiceFisso);
  riga_.campo().testo(anno.isEmpty() ? QStringView(contesto_.AnnoBase) : anno);
  return riga_;
}

void ScritturaTrasmissione::ChiudiRecord() {
  riga_.campo().testo(contesto_.DataFile);
  ChiudiRiga();
}

// --- the line in the file's code page ---

void RigaFile::inizia() {
  riga_.clear();
  campoAperto_ = false;
  crSospeso_ = false;
}

// A CR at the end of a field has no next byte to settle it, so its blank is written here;
// otherwise it would turn up inside the following field.
void RigaFile::chiudiCampo() {
  if (crSospeso_) riga_ += ' ';
  crSospeso_ = false;
}

// The first field opens with # alone; later ones write #,# which closes the previous field and
// opens the next. A field with nothing appended keeps its place: 5, Null and 7 become #5#,##,#7
// until fine adds the last #.
RigaFile& RigaFile::campo() {
  if (campoAperto_) {
    chiudiCampo();
    riga_ += "#,#";
  } else {
    riga_ += '#';
    campoAperto_ = true;
  }
  return *this;
}

const QByteArray& RigaFile::fine() {
  chiudiCampo();
  riga_ += "#\r\n";
  return riga_;
}

// CampoSicuro one byte at a time: a CR LF pair is one blank, a lone CR or LF a blank, "#" SHARP.
void RigaFile::byte(char b) {
  // The waiting CR becomes its blank now. If this byte is the LF of the pair, that blank already
  // covers it and it is dropped, so CR CR LF gives two blanks, as in CampoSicuro.
  if (crSospeso_) {
    crSospeso_ = false;
    riga_ += ' ';
    if (b == '\n') return;
  }
  switch (b) {
    case '\r': crSospeso_ = true; break;
    case '\n': riga_ += ' '; break;
    case '#': riga_ += "SHARP"; break;
    default: riga_ += b;
  }
}

void RigaFile::carattere(char16_t c) {
  const int b = txt::byteOf1252(QChar(c));
  if (b < 0) throw TestoNonTrasmissibile{record(), {}, {}, {}};
  byte(static_cast<char>(b));
}

QString RigaFile::record() const {
  // The search starts at 1 to skip the opening #. In #B#,#12 the next # is at 2, so the result is
  // B; while the first field is still open there is none and the result is empty.
  const qsizetype fine = riga_.indexOf('#', 1);
  return fine > 0 ? QString::fromLatin1(riga_.mid(1, fine - 1)) : QString();
}

RigaFile& RigaFile::testo(QStringView testo, QStringView nome) {
  try {
    for (QChar c : testo) carattere(c.unicode());
  } catch (TestoNonTrasmissibile& t) {
    if (t.testo.isNull()) t.testo = testo.toString();
    if (t.campo.isNull()) t.campo = nome.toString();
    throw;
  }
  return *this;
}

void RigaFile::cifre(const char* testo, qsizetype n) {
  // Digits, signs and points need no making safe; only a CR before them waits to be written.
  if (crSospeso_) riga_ += ' ';
  crSospeso_ = false;
  riga_.append(testo, n);
}

RigaFile& RigaFile::numero(qint64 numero) {
  char testo[24];
  // A qint64 takes at most 20 characters with its sign, so the buffer suffices and the error code
  // of to_chars is not looked at.
  cifre(testo, std::to_chars(testo, testo + sizeof testo, numero).ptr - testo);
  return *this;
}

// Well-formed UTF-8 is decoded here, character by character; anything else (and a byte order mark,
// which a decoder may drop) goes the way the value's text always went.
void RigaFile::utf8(QByteArrayView testo) {
  const auto* p = reinterpret_cast<const unsigned char*>(testo.data());
  const auto* const fine = p + testo.size();
  const qsizetype inizio = riga_.size();
  const bool crInizio = crSospeso_;
  auto continua = [&](int i, unsigned char min = 0x80, unsigned char max = 0xBF) {
    return p + i < fine && p[i] >= min && p[i] <= max;
  };
  while (p < fine) {
    const unsigned char b = *p;
    char32_t c = 0;  // 0 for what is left to the decoder
    int n = 1;
    if (b < 0x80) {
      c = b;
    } else if (b >= 0xC2 && b <= 0xDF && continua(1)) {
      c = (b & 0x1F) << 6 | (p[1] & 0x3F), n = 2;
    } else if (b >= 0xE0 && b <= 0xEF && continua(1, b == 0xE0 ? 0xA0 : 0x80, b == 0xED ? 0x9F : 0xBF) &&
               continua(2)) {
      // The narrower range for the second byte after E0 and ED has shut out overlong forms and
      // surrogates. Example: E2 82 AC gives 0x2000, 0x80 and 0x2C, together U+20AC, the euro sign.
      c = (b & 0x0F) << 12 | (p[1] & 0x3F) << 6 | (p[2] & 0x3F), n = 3;
      if (c == 0xFEFF) c = 0;
    } else if (b >= 0xF0 && b <= 0xF4 && continua(1, b == 0xF0 ? 0x90 : 0x80, b == 0xF4 ? 0x8F : 0xBF) &&
               continua(2) && continua(3)) {
      c = 0xFFFD, n = 4;  // outside the basic plane: one '?', as its surrogate pair gives
    }
    // A genuine NUL byte also gives c == 0 and is told apart by b. For anything else the line goes
    // back to its length and waiting CR from before this value, because the decoder starts again
    // from the first byte and nothing may appear twice.
    if (c == 0 && b != 0) {
      riga_.truncate(inizio);
      crSospeso_ = crInizio;
      this->testo(QString::fromUtf8(testo));
      return;
    }
    // The characters that need replacing, #, CR and LF, are all below 0x80, so byte meets them
    // here without the 1252 lookup.
    if (c < 0x80) byte(static_cast<char>(c));
    else carattere(char16_t(c));
    p += n;
  }
}

RigaFile& RigaFile::colonna(const db::RowReader& r, int indice) {
  using S = db::RowReader::Storage;
  try {
    // Only plain integers and texts are copied without making a QVariant. A Boolean held as an
    // integer or a Date held as text must appear as Campo writes it, so these leave the switch for
    // the general path, as reals do.
    const db::DataType tipo = r.field(indice).type.type;
    switch (r.storage(indice)) {
      case S::Null: return *this;
      case S::Integer:
        if (tipo != db::DataType::Boolean) return numero(r.integer(indice));
        break;
      case S::Text:
        if (tipo != db::DataType::Date) {
          utf8(r.utf8(indice));
          return *this;
        }
        break;
      default: break;
    }
    return testo(Campo(r.value(indice)));
  } catch (TestoNonTrasmissibile& t) {
    // A view's column may carry its table ("CorsiOper.Denominazione"): the user knows the column.
    const QString& nome = r.field(indice).name;
    // Without a dot lastIndexOf gives -1, and mid(0) keeps the whole name.
    t.campo = nome.mid(nome.lastIndexOf(u'.') + 1);
    t.testo = Campo(r.value(indice));
    t.dove = DoveRiga(r);
    throw;
  }
}

RigaFile& RigaFile::importo(double valore) {
  // The amount rounded as Importo rounds it, written with its two decimals and a point. From 1e12 on
  // the cents are beyond the fifteen digits the rounding reads, and a value that lies on a half cent
  // stays there for the locale's writer to settle, so Importo writes it.
  const double arrotondato = txt::roundHalfAway(valore, 2) + 0.0;
  // Adding 0.0 has turned a negative zero into a plain one, so -0.001 is written 0.00 and not
  // -0.00. Infinite and NaN values are left to Importo as well.
  if (!std::isfinite(arrotondato) || std::fabs(arrotondato) >= 1e12) return testo(Importo(valore));
  char testo[32];
  cifre(testo, std::snprintf(testo, sizeof testo, "%.2f", arrotondato));
  return *this;
}

RigaFile& RigaFile::importo(const db::RowReader& r, int indice) {
  if (r.field(indice).type.type == db::DataType::Boolean) return testo(CampoImporto(r.value(indice)));
  switch (r.storage(indice)) {
    case db::RowReader::Storage::Null: return *this;
    case db::RowReader::Storage::Integer: return importo(static_cast<double>(r.integer(indice)));
    case db::RowReader::Storage::Real: return importo(r.real(indice));
    default: return testo(CampoImporto(r.value(indice)));
  }
}

QString Campo(const QVariant& valore) { return txt::valueText(valore); }

// Grouping must stay off: VirgolaInPunto changes only the first comma, which has to be the decimal
// one.
QString Importo(double valore) { return VirgolaInPunto(txt::formatNumber(valore, 2, false)); }

QString CampoImporto(const QVariant& valore) {
  if (txt::isNull(valore) || txt::isEmptyValue(valore)) return QString();
  double numero = 0;
  if (!txt::valueNumber(valore, numero)) throw plat::RuntimeError(plat::ErrorKind::TypeMismatch);
  return Importo(numero);
}

QString CampoSN(bool valore) { return valore ? QStringLiteral("S") : QStringLiteral("N"); }

QString VirgolaInPunto(const QString& testo) {
  const qsizetype virgola = testo.indexOf(QLatin1Char(','));
  if (virgola < 0) return testo;
  QString risultato = testo;
  risultato[virgola] = QLatin1Char('.');
  return risultato;
}

QString CampoSicuro(const QString& testo) {
  static const auto kRischio = [](QChar c) { return c == u'#' || c == u'\r' || c == u'\n'; };
  if (std::none_of(testo.begin(), testo.end(), kRischio)) return testo;
  QString t = testo;
  // The pair goes first, since the single replacements would make two blanks of it. For example a,
  // CR LF, b# becomes "a bSHARP".
  t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  t.replace(QLatin1Char('\r'), QLatin1Char(' '));
  t.replace(QLatin1Char('\n'), QLatin1Char(' '));
  t.replace(QLatin1Char('#'), QStringLiteral("SHARP"));
  return t;
}

QVariant Richiesto(const QVariant& valore) {
  if (txt::isNull(valore) || txt::isEmptyValue(valore)) throw plat::RuntimeError(plat::ErrorKind::InvalidUseOfNull);
  return valore;
}

qint64 NumeroOperatore(const QString& operatore) {
  bool ok = false;
  // Leading zeros are lost, so "007" compares as 7; an empty text, letters or a value beyond 64
  // bits fail.
  const qint64 numero = operatore.toLongLong(&ok);
  if (!ok) throw plat::RuntimeError(plat::ErrorKind::TypeMismatch);
  return numero;
}

int PerOgniRiga(db::Connection& db, const QString& sql, const QVariantList& parametri,
                const std::function<void(const db::RowReader&)>& riga) {
  db::RowReader r(db, sql, parametri);
  int righe = 0;
  for (; r.next(); ++righe) riga(r);
  return righe;
}

ColonneRecord::ColonneRecord(std::initializer_list<const char*> nomi) {
  for (const char* nome : nomi) nomi_ << QString::fromLatin1(nome);
}

int ColonneRecord::operator()(const db::RowReader& r, int k) const {
  // The names are looked up at the first call and the positions kept for later rows, so an
  // instance used with a second selection would still read the positions of the first.
  if (indici_.empty())
    for (const QString& nome : std::as_const(nomi_)) indici_.push_back(r.resolve(nome));
  return indici_[size_t(k)];
}

void ColonneRecord::scrivi(RigaFile& riga, const db::RowReader& r) const {
  for (int k = 0; k < nomi_.size(); ++k) riga.campo().colonna(r, (*this)(r, k));
}

bool EseguiScrittore(const QString& procedura, const std::function<bool()>& corpo) {
  try {
    // A false from the body passes through with no box, so a body that returns it must have told
    // the user itself.
    return corpo();
  } catch (const plat::RuntimeError& e) {
    MsgErroreCreazione(procedura, e);
    return false;
  } catch (const TestoNonTrasmissibile& t) {
    MsgAnomalia(procedura, TestoAnomalia(t));
    return false;
  }
}

QString TitoloCreazione(const QString& procedura) {
  return QStringLiteral("Creazione file di trasmissione - ") + procedura;
}

void MsgErroreCreazione(const QString& procedura, const plat::RuntimeError& errore) {
  MsgErroreCreazione(procedura, errore.number(), errore.description());
}

void MsgErroreCreazione(const QString& procedura, int numero, const QString& descrizione) {
  ui::MsgBox(TestoErrore(numero, descrizione) + QStringLiteral("\n\r") +
                 QStringLiteral("durante la creazione del file di trasmissione con i dati della domanda"),
             ui::vbCritical + ui::vbOKOnly, TitoloCreazione(procedura));
}

void MsgAnomalia(const QString& procedura, const QString& testo) {
  ui::MsgBox(testo, ui::vbCritical + ui::vbOKOnly, TitoloCreazione(procedura));
}

bool ScriviRec_Z(ScritturaTrasmissione& s, int NumDoma, const QString& GrupOpe, const QString& Operatore) {
  return EseguiScrittore(QStringLiteral("ScriviRec_Z"), [&] {
    const ContestoFile& c = s.contesto();
    // Built by hand because the order differs from NuovoRecord's: the number comes after the
    // operator instead of right after the letter. The operator goes in as text and so keeps its
    // leading zeros.
    RigaFile& riga = s.NuovaRiga();
    for (QStringView campo : {QStringView(u"Z"), QStringView(u"ORVEK_ALLEGATO_ARDENTIA_2012"), QStringView(c.CodiceFisso),
                              QStringView(c.AnnoBase), QStringView(GrupOpe), QStringView(Operatore)})
      riga.campo().testo(campo);
    riga.campo().numero(NumDoma);
    s.ChiudiRecord();
    return true;
  });
}

namespace {

using Scrittore = bool (*)(ScritturaTrasmissione&, const DomandaFile&);

// The record order of the file.
constexpr Scrittore kScrittori[] = {
    [](ScritturaTrasmissione& s, const DomandaFile& d) { return ScriviRec_Z(s, d.NumDoma, d.GrupOpe, d.Operatore); },
    [](ScritturaTrasmissione& s, const DomandaFile& d) { return ScriviRec_A(s, d.NumDoma, d.GrupOpe, d.Operatore); },
    [](ScritturaTrasmissione& s, const DomandaFile& d) { return ScriviRec_B(s, d.NumDoma, d.GrupOpe, d.Operatore); },
    [](ScritturaTrasmissione& s, const DomandaFile& d) { return ScriviRec_C(s, d.NumDoma, d.GrupOpe, d.Operatore); },
    [](ScritturaTrasmissione& s, const DomandaFile& d) { return ScriviRec_E(s, d.NumDoma, d.GrupOpe, d.Operatore); },
    [](ScritturaTrasmissione& s, const DomandaFile& d) { return ScriviRec_F(s, d.NumDoma, d.GrupOpe, d.Operatore); },
    [](ScritturaTrasmissione& s, const DomandaFile& d) { return ScriviRec_I(s, d.NumDoma); },
    [](ScritturaTrasmissione& s, const DomandaFile& d) { return ScriviRec_P(s, d.NumDoma); },
    [](ScritturaTrasmissione& s, const DomandaFile& d) { return ScriviRec_Q(s, d.NumDoma); },
    [](ScritturaTrasmissione& s, const DomandaFile& d) { return ScriviRec_T(s, d.NumDoma); },
    [](ScritturaTrasmissione& s, const DomandaFile& d) { return ScriviRec_L(s, d.NumDoma, d.GrupOpe, d.Operatore); },
    [](ScritturaTrasmissione& s, const DomandaFile& d) { return ScriviRec_M(s, d.NumDoma, d.GrupOpe, d.Operatore); },
};

}  // namespace

bool ScriviFileTrasmissione(ScritturaTrasmissione& s, const DomandaFile& domanda) {
  const QString procedura = QStringLiteral("Nomina_e_Crea");
  for (Scrittore scrivi : kScrittori) {
    if (!scrivi(s, domanda)) {
      // The writer has told what failed; no error is pending here.
      MsgErroreCreazione(procedura, 0, QString());
      return false;
    }
  }
  try {
    // The trailer has neither number nor date, so ChiudiRiga ends it as #Z#,#EOF# and it is
    // reached only when every writer has succeeded. Both texts are ASCII, so TestoNonTrasmissibile
    // cannot arise here and a refused write is what the handler is for.
    s.NuovaRiga().campo().testo(u"Z").campo().testo(u"EOF");
    s.ChiudiRiga();
  } catch (const plat::RuntimeError& e) {
    MsgErroreCreazione(procedura, e);
    return false;
  }
  return true;
}
