#pragma once
// The ATS windows' tests: section A's installation with helpers that click grid rows and buttons,
// read a grid as text, and script the two pickers the composition opens.
#include <QAbstractButton>
#include <QDialog>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

#include "operator_prova.h"
#include "platform/ui/lookup_combo.h"

namespace test {

class ATSProva : public OperatoreProva {
 protected:
  static QTableView* griglia(QWidget& f, const QString& nome) { return test::Controllo<QTableView>(f, nome); }
  // The grid's rows, cells joined by "|".
  static QStringList righe(QWidget& f, const QString& nome) {
    const QAbstractItemModel* m = griglia(f, nome)->model();
    QStringList r;
    for (int i = 0; i < m->rowCount(); ++i) {
      QStringList celle;
      for (int j = 0; j < m->columnCount(); ++j) celle << m->index(i, j).data().toString();
      r << celle.join('|');
    }
    return r;
  }
  static QStringList intestazioni(QWidget& f, const QString& nome) {
    const QAbstractItemModel* m = griglia(f, nome)->model();
    QStringList r;
    for (int j = 0; j < m->columnCount(); ++j) r << m->headerData(j, Qt::Horizontal).toString();
    return r;
  }
  // The selected row of the grid, -1 when none.
  static int selezionata(QWidget& f, const QString& nome) {
    const QModelIndexList righe = griglia(f, nome)->selectionModel()->selectedRows();
    return righe.size() == 1 ? righe[0].row() : -1;
  }
  // Clicks the grid's row that reads `riga` (its cells joined by "|"), else the first that begins so.
  static void clicRiga(QWidget& f, const QString& nome, const QString& riga, bool doppio = false) {
    const QStringList r = righe(f, nome);
    qsizetype i = r.indexOf(riga);
    for (qsizetype j = 0; i < 0 && j < r.size(); ++j)
      if (r[j].startsWith(riga)) i = j;
    ASSERT_GE(i, 0) << "no row " << riga.toStdString();
    QTableView* g = griglia(f, nome);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    g->scrollTo(g->model()->index(int(i), 0));
    const QPoint punto = g->visualRect(g->model()->index(int(i), 0)).center();
    // A double click is a click, then the second press.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, punto);
    if (doppio) QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, punto);
  }

  // The register picker's answer: the company whose row begins with `riga` ("B|7|"), or Annulla.
  void sceltaAzienda(const QString& riga) {
    ui->expectModal("frmElencoAziende", [riga](QDialog& d) {
      test::Attiva(d);
      clicRiga(d, "grdOper", riga);
      test::Clicca(d, "cmdConferma");
    });
  }
  void annullaAzienda() {
    ui->expectModal("frmElencoAziende", [](QDialog& d) { test::Clicca(d, "cmdAnnulla"); });
  }
  // The site picker's answer: the entry that begins with `voce` ("" for the empty entry), or Annulla.
  void sceltaSede(const QString& voce) {
    ui->expectModal("SelComp", [voce](QDialog& d) {
      auto* lista = test::Controllo<ui::LookupCombo>(d, "cmbCompo");
      for (int i = 0; i < lista->count(); ++i)
        if (voce.isEmpty() ? lista->itemText(i).isEmpty() : lista->itemText(i).startsWith(voce)) {
          lista->setListIndex(i);
          return test::Clicca(d, "cmdConfer");
        }
      ADD_FAILURE() << "no site " << voce.toStdString();
    });
  }
  void annullaSede() {
    ui->expectModal("SelComp", [](QDialog& d) { test::Clicca(d, "cmdAnnul"); });
  }

  // The application's member rows as "group/code/site/lead", in the members' order.
  static QStringList membri(int numDoma = 1) {
    QStringList r;
    db::Recordset rs(&CorsiDB);
    rs.open(QStringLiteral("SELECT GrupOpe, Operatore, Componente, Capofila FROM CorsiOperAtt WHERE NumDoma = ? "
                           "ORDER BY Capofila DESC, GrupOpe, Operatore, Componente"),
            {numDoma});
    for (; !rs.eof(); rs.moveNext())
      r << QStringList{rs.text(u"GrupOpe"), rs.text(u"Operatore"), rs.text(u"Componente"),
                       rs.value(u"Capofila").toBool() ? "S" : "N"}
               .join('/');
    return r;
  }
  void membro(int numDoma, const char* gruppo, int operatore, const QVariant& sede, bool capofila = false) {
    fx->riga("CorsiOperAtt", {{"NumDoma", numDoma}, {"GrupOpe", gruppo}, {"Operatore", operatore},
                              {"Componente", sede}, {"Capofila", capofila ? 1 : 0}});
  }
};

}  // namespace test
