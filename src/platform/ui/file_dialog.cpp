#include "platform/ui/file_dialog.h"

#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QScreen>
#include <QSplitter>
#include <QTreeView>

#include "platform/text/italian.h"

namespace ui {
namespace {

enum Colonna { kNome, kDimensione, kTipo, kData };

// Qt's file model writes sizes and dates in the machine's language ("18 Dec"), whatever the
// program's: they are written here in Italian, dates as the program writes them.
class ColonneItaliane : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  QVariant data(const QModelIndex& index, int role) const override {
    const QVariant suo = QIdentityProxyModel::data(index, role);
    if (role != Qt::DisplayRole || suo.toString().isEmpty()) return suo;
    const auto* file = static_cast<const QFileSystemModel*>(sourceModel());
    switch (index.column()) {
      case kDimensione: return txt::italian().formattedDataSize(file->size(mapToSource(index)));
      case kData:
        return txt::italian().toString(file->lastModified(mapToSource(index)), QStringLiteral("dd/MM/yyyy HH:mm"));
      default: return suo;
    }
  }
};

}  // namespace

FileDialog::FileDialog(QWidget* parent, const QString& title) : QFileDialog(parent, title) {
  // The desktop's own dialog would speak the desktop's language.
  setOption(QFileDialog::DontUseNativeDialog);
  auto* colonne = new ColonneItaliane(this);
  setProxyModel(colonne);
  // What the window grows by goes to the files, not to the places beside them.
  if (auto* riquadri = findChild<QSplitter*>(QStringLiteral("splitter"))) {
    riquadri->setStretchFactor(0, 0);
    riquadri->setStretchFactor(1, 1);
  }
  // Each column as wide as its heading and its texts, the last one too.
  if (auto* vista = findChild<QTreeView*>(QStringLiteral("treeView"))) vista->header()->setStretchLastSection(false);
  connect(static_cast<QFileSystemModel*>(colonne->sourceModel()), &QFileSystemModel::directoryLoaded, this,
          &FileDialog::fitColumns, Qt::QueuedConnection);
}

void FileDialog::showEvent(QShowEvent* event) {
  QFileDialog::showEvent(event);
  resize(size().boundedTo(screen()->availableGeometry().size()));
  fitColumns();
}

void FileDialog::fitColumns() {
  auto* vista = findChild<QTreeView*>(QStringLiteral("treeView"));
  if (!vista || !vista->isVisible()) return;
  for (int c = 0; c < vista->header()->count(); ++c) vista->resizeColumnToContents(c);
  const int manca = vista->header()->length() - vista->viewport()->width();
  if (manca > 0) resize(qMin(width() + manca, screen()->availableGeometry().width()), height());
}

}  // namespace ui
