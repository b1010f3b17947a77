#include "transmission/file_trasmissione.h"

#include <QIODevice>
#include <algorithm>

#include "platform/db/recordset.h"

#include "platform/text/cp1252.h"
#include "platform/text/italian.h"
#include "platform/text/variant.h"
#include "platform/ui/interaction.h"
#include "shared/errore_imprevisto.h"
#include "shared/record_line.h"
#include "transmission/record_trasmissione.h"

ContestoFile ContestoFile::Del(const QDate& oggi) {
  return {QStringLiteral("85"), QStringLiteral("2012"), oggi.toString(QStringLiteral("yyyyMMdd"))};
}

ScritturaTrasmissione::ScritturaTrasmissione(QIODevice& uscita, db::Connection& db, ContestoFile contesto,
                                             QString email)
    : uscita_(uscita), db_(db), contesto_(std::move(contesto)), email_(std::move(email)) {}

void ScritturaTrasmissione::ScriviRiga(const QStringList& campi) {
  const QByteArray riga = txt::encode1252(RigaRecord(campi)) + "\r\n";
  if (uscita_.write(riga) != riga.size())
    throw plat::RuntimeError(75, QStringLiteral("Errore di accesso al percorso/file"));
}

QStringList ScritturaTrasmissione::Testa(const QString& lettera, int numDoma, const QString& anno) const {
  return {lettera, QString::number(numDoma), contesto_.CodiceFisso, anno.isEmpty() ? contesto_.AnnoBase : anno};
}

void ScritturaTrasmissione::ScriviRecord(QStringList campi) {
  campi << contesto_.DataFile;
  ScriviRiga(campi);
}

QString Campo(const QVariant& valore) { return txt::valueText(valore); }

QStringList CampiDi(const db::Recordset& rs, const QStringList& colonne) {
  QStringList campi;
  campi.reserve(colonne.size());
  for (const QString& c : colonne) campi << Campo(rs.value(c));
  return campi;
}

QString Importo(double valore) { return VirgolaInPunto(txt::formatNumber(valore, 2, false)); }

QString CampoImporto(const QVariant& valore) {
  if (txt::isNull(valore) || txt::isEmptyValue(valore)) return QString();
  double numero = 0;
  if (!txt::valueNumber(valore, numero)) throw plat::RuntimeError(13, QStringLiteral("Tipo non corrispondente"));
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
  t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  t.replace(QLatin1Char('\r'), QLatin1Char(' '));
  t.replace(QLatin1Char('\n'), QLatin1Char(' '));
  t.replace(QLatin1Char('#'), QStringLiteral("SHARP"));
  return t;
}

QString RigaRecord(const QStringList& campi) {
  QStringList sicuri;
  sicuri.reserve(campi.size());
  for (const QString& c : campi) sicuri << CampoSicuro(c);
  return RigaDelimitata(sicuri);
}

QVariant Richiesto(const QVariant& valore) {
  if (txt::isNull(valore) || txt::isEmptyValue(valore))
    throw plat::RuntimeError(94, QStringLiteral("Utilizzo non valido di Null"));
  return valore;
}

qint64 NumeroOperatore(const QString& operatore) {
  bool ok = false;
  const qint64 numero = operatore.toLongLong(&ok);
  if (!ok) throw plat::RuntimeError(13, QStringLiteral("Tipo non corrispondente"));
  return numero;
}

int PerOgniRiga(db::Connection& db, const QString& sql, const QVariantList& parametri,
                const std::function<void(const db::Recordset&)>& riga) {
  db::Recordset rs(&db);
  rs.open(sql, parametri);
  int righe = 0;
  for (; !rs.eof(); rs.moveNext()) {
    riga(rs);
    ++righe;
  }
  rs.close();
  return righe;
}

bool EseguiScrittore(const QString& procedura, const std::function<bool()>& corpo) {
  try {
    return corpo();
  } catch (const plat::RuntimeError& e) {
    MsgErroreCreazione(procedura, e);
    return false;
  }
}

QString TitoloCreazione(const QString& procedura) {
  return QStringLiteral("Creazione file di trasmissione - ") + procedura;
}

void MsgErroreCreazione(const QString& procedura, const plat::RuntimeError& errore) {
  ui::MsgBox(TestoErrore(errore) + QStringLiteral("\n\r") +
                 QStringLiteral("durante la creazione del file di trasmissione con i dati della domanda"),
             ui::vbCritical + ui::vbOKOnly, TitoloCreazione(procedura));
}

void MsgAnomalia(const QString& procedura, const QString& testo) {
  ui::MsgBox(testo, ui::vbCritical + ui::vbOKOnly, TitoloCreazione(procedura));
}

bool ScriviRec_Z(ScritturaTrasmissione& s, int NumDoma, const QString& GrupOpe, const QString& Operatore) {
  return EseguiScrittore(QStringLiteral("ScriviRec_Z"), [&] {
    const ContestoFile& c = s.contesto();
    s.ScriviRecord({QStringLiteral("Z"), QStringLiteral("ORVEK_ALLEGATO_ARDENTIA_2012"), c.CodiceFisso, c.AnnoBase,
                    GrupOpe, Operatore, QString::number(NumDoma)});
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
      MsgErroreCreazione(procedura, plat::RuntimeError(0, QString()));
      return false;
    }
  }
  try {
    s.ScriviRiga({QStringLiteral("Z"), QStringLiteral("EOF")});
  } catch (const plat::RuntimeError& e) {
    MsgErroreCreazione(procedura, e);
    return false;
  }
  return true;
}
