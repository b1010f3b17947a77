#pragma once
// The application of the transmission file's golden file, on the fixture database: application 1
// of A/123 as an association (ATS) with A/124 and B/7; a main course 0001 with two cost years and
// a merged course at component 2, a course 0002 at the occasional site 1000 whose responsible
// component 1 holds no course; partners, delegations, ticked and unticked sub-items, laboratories
// and hours; texts with commas, "#", line breaks and an accented letter. Application 2 of the same
// operator holds a course at component 1 and a laboratory of its own, which the file of
// application 1 must not carry.
#include <QDate>
#include <tuple>

#include "support/installazione.h"

namespace test {

// Date and sender of the golden file.
inline QDate DataGolden() { return QDate(2012, 3, 15); }
inline QString EMailGolden() { return QStringLiteral("segreteria@ente.example"); }

// A course row with the columns the records read; the rest take their defaults.
inline void CorsoTrasmissione(FixtureDb& fx, int numDoma, int sede, const char* corso, const char* accorp,
                              const QVariant& compoResp, const char* qualifica, int durata, int allievi,
                              const char* delega, const QVariant& descrizione = QVariant(),
                              const QVariant& motivazioni = QVariant()) {
  fx.riga("CorsiProp", {{"NumDoma", numDoma}, {"GrupOpe", "A"}, {"Operatore", 123}, {"SedeInteressata", sede},
                        {"Corso", corso}, {"Accorp", accorp}, {"CompoResp", compoResp}, {"DesQualif", qualifica},
                        {"CodAsse", "4"}, {"CodMisura", "5"}, {"CodAzione", "7"}, {"CodTipologia", 10},
                        {"CodDest1", 3}, {"CodScol", 6}, {"CodOra", 9}, {"NumAll", allievi},
                        {"DurataTotIter", durata}, {"Delega", delega}, {"DelegaDescrizione", descrizione},
                        {"DelegaMotivazioni", motivazioni}});
}

// A cost row: preparation, specialist training (amount, hours), tutoring (amount, hours), then the
// five headings a) to e) with their percentages.
struct Costo {
  double p202, p221;
  int ore221;
  double p75;
  int ore75;
  double voci[5];
  QVariant perc[5];
};

inline void CostoTrasmissione(FixtureDb& fx, int numDoma, int sede, const char* corso, const char* accorp,
                              int anno, const Costo& c) {
  fx.riga("CorsiPropSpese",
          {{"NumDoma", numDoma}, {"GrupOpe", "A"}, {"Operatore", 123}, {"SedeInteressata", sede}, {"Corso", corso},
           {"Accorp", accorp}, {"ProgrAnno", anno}, {"Param202", c.p202}, {"Param221", c.p221},
           {"NumOre221", c.ore221}, {"Param75", c.p75}, {"NumOre75", c.ore75}, {"Param70", c.voci[0]},
           {"Param70P", c.perc[0]}, {"Param71", c.voci[1]}, {"Param71P", c.perc[1]}, {"Param72", c.voci[2]},
           {"Param72P", c.perc[2]}, {"Param73", c.voci[3]}, {"Param73P", c.perc[3]}, {"Param74", c.voci[4]},
           {"Param74P", c.perc[4]}});
}

inline void DomandaTrasmissione(FixtureDb& fx) {
  fx.decodifiche().registro().domanda(1).domanda(2, 2);
  fx.esegui("UPDATE Installazione SET ContDesBanca = 'BANCA DI PROVA', ContIBAN = 'IT60X0542811101000000123456',"
            " ContAge = '00123', ContIndirAge = 'VIA BANCA 1', ContNumCC = '000000123456',"
            " ContIntCC = 'ENTE DI PROVA', ATIATS = 'S' WHERE NumDoma = 1");
  // The legal seat abroad, with telephone and fax of its own; component 2 has no telephone; texts
  // that would split a record.
  fx.esegui("UPDATE CorsiCompo SET StatoEstero = 'SVIZZERA', CittaEstero = 'LUGANO', Tel = '0461111111',"
            " Fax = '0462222222' WHERE GrupOpe = 'A' AND Operatore = 123 AND Componente = 1");
  fx.esegui("UPDATE CorsiCompo SET Tel = NULL, Riferimento = 'BIANCHI #2' WHERE GrupOpe = 'A' AND Operatore = 123"
            " AND Componente = 2");
  fx.esegui("UPDATE CorsiSediOccUtil SET Riferimento = ? WHERE SedeOcc = 1000", {"ROSSI\r\nVERDI"});

  CorsoTrasmissione(fx, 1, 2, "0001", "0", 2, "TECNICO, DEI SERVIZI", 2, 12, "S", "Docenza #1\r\nsecondo paragrafo");
  CorsoTrasmissione(fx, 1, 2, "0001", "01", 2, "TECNICO, DEI SERVIZI", 2, 12, "S", "Accorpato", "Motivo\nunico");
  CorsoTrasmissione(fx, 1, 1000, "0002", "0", 1, "CORSO SEDE OCCASIONALE", 3, 8, "N", "Non delegato");
  CostoTrasmissione(fx, 1, 2, "0001", "0", 1, {2000, 50, 100, 30, 20, {700, 3100, 1500, 1540, 760}, {9, 41, 19, 21, 10}});
  CostoTrasmissione(fx, 1, 2, "0001", "0", 2, {0, 50.5, 80, 0.125, 0, {1234.5, -12.5, 0, 0, 0}, {QVariant(), 5, 0, 0, 0}});
  CostoTrasmissione(fx, 1, 2, "0001", "01", 1, {330.1089, 0, 0, 0, 0, {1234567890123.456, 0, 0, 0, 0}, {100, 0, 0, 0, 0}});
  CostoTrasmissione(fx, 1, 1000, "0002", "0", 1, {0, 0, 0, 0, 0, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}});

  for (const auto& [sede, corso, codice, nome, attivita] :
       {std::tuple<int, const char*, const char*, QVariant, QVariant>{2, "0001", "BBBCCC80A01H501Z", "PARTNER, DUE",
                                                                      "Attività di stage\r\nin azienda\r\n"},
        {2, "0001", "AAABBB70A01H501Y", QVariant(), QVariant()},
        {1000, "0002", "CCCDDD90A01H501X", "PARTNER TRE", "Tutoraggio"}})
    fx.riga("CorsiPartner", {{"NumDoma", 1}, {"GrupOpe", "A"}, {"Operatore", 123}, {"SedeInteressata", sede},
                             {"Corso", corso}, {"Accorp", "0"}, {"CodFiscale", codice}, {"Denominazione", nome},
                             {"AttivitaSvolta", attivita}});
  for (const auto& [accorp, sottoVoce, scelta] :
       {std::tuple<const char*, const char*, int>{"0", "1", 1}, {"0", "2", 0}, {"01", "1", 1}})
    fx.riga("CorsiSottoVociSpesa", {{"NumDoma", 1}, {"GrupOpe", "A"}, {"Operatore", 123}, {"SedeInteressata", 2},
                                    {"Corso", "0001"}, {"Accorp", accorp}, {"VoceSpesa", "B2"},
                                    {"SottoVoceSpesa", sottoVoce}, {"Selezionato", scelta}});
  fx.riga("CorsiOperAtt", {{"NumDoma", 1}, {"GrupOpe", "B"}, {"Operatore", 7}, {"Componente", QVariant()}, {"Capofila", 0}});
  fx.riga("CorsiOperAtt", {{"NumDoma", 1}, {"GrupOpe", "A"}, {"Operatore", 124}, {"Componente", 3}, {"Capofila", 0}});
  fx.riga("CorsiOperAtt", {{"NumDoma", 1}, {"GrupOpe", "A"}, {"Operatore", 123}, {"Componente", 1}, {"Capofila", 1}});
  for (const auto& [domanda, compo, tipo, numero] :
       {std::tuple<int, int, const char*, int>{1, 2, "LABORATORIO LINGUISTICO", 5},
        {1, 1, "AULA INFORMATICA", 12},
        {2, 1, "LAB ALTRA DOMANDA", 3}})
    fx.riga("CorsiCompoTipoLab", {{"GrupOpe", "A"}, {"Operatore", 123}, {"NumDoma", domanda}, {"Componente", compo},
                                  {"TipoLab", tipo}, {"NumLab", numero}});
  for (const auto& [diret, diurne, serali] : {std::tuple<int, int, int>{2, 0, 35}, {1, 20, 10}})
    fx.riga("CorsiCompoOre", {{"GrupOpe", "A"}, {"Operatore", 123}, {"NumDoma", 1}, {"Componente", 2},
                              {"CodDiret", diret}, {"OreDiurne", diurne}, {"OreSerali", serali}});

  // Application 2: its own course at component 1 (which application 1 only names as responsible).
  fx.corso(2, 1, "0003");
}

}  // namespace test
