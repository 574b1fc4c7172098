/*
 * Shows a NameValueList in a read-only table whose model keeps its own copy of the list. setList
 * stores a finished list, while setListOf stores a function that list() calls on first read. A
 * PacedUpdate copies the list into the model at most once a frame while the grid is shown. While
 * it is hidden, the copy waits until the grid is shown or its model is read.
 */
#include "NameValueGrid.h"

#include "ShownText.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <utility>

namespace norvan::app {

class NameValueModel : public QAbstractTableModel {
  public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : list_.count();
    }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 2; }

    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid()) return {};
        // Column 0 gives the name and column 1 the value of that row, each passed through
        // shownText before display.
        return shownText(index.column() == 0 ? list_.nameView(index.row())
                                             : list_.valueView(index.row()));
    }

    void reset(const common::NameValueList& list) {
        beginResetModel();
        list_ = list;  // shares the rows with the grid's list until that changes
        endResetModel();
    }

  private:
    common::NameValueList list_;
};

NameValueGrid::NameValueGrid(QWidget* parent)
    : QTableView(parent),
      model_(new NameValueModel(this)),
      display_(*this, [this] { showList(); }) {
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Each row is six pixels taller than the font's line height.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
}

const common::NameValueList& NameValueGrid::list() const {
    // The function is cleared before it is called, so it runs only once and a second read returns
    // the stored list.
    if (makeList_) list_ = std::exchange(makeList_, {})();
    return list_;
}

void NameValueGrid::setList(common::NameValueList list) {
    // Dropping any pending function keeps a later list() from replacing the list given here.
    makeList_ = {};
    list_ = std::move(list);
    display_.request();
}

void NameValueGrid::setListOf(std::function<common::NameValueList()> make) {
    makeList_ = std::move(make);
    // A hidden grid would take the list into its cells at once: they follow it once shown or read.
    if (isVisible()) {
        display_.request();
    } else {
        display_.cancel();
        cellsBehind_ = true;
    }
}

QAbstractItemModel* NameValueGrid::model() const {
    // An update still waiting for the end of the frame runs first, and then a list set while the
    // grid was hidden is loaded, so callers always read cells that match the list.
    display_.runPending();
    if (cellsBehind_) showList();
    return model_;
}

void NameValueGrid::showEvent(QShowEvent* event) {
    // The cells are filled before the base class shows the grid, so it never paints an outdated
    // list.
    if (cellsBehind_) showList();
    QTableView::showEvent(event);
}

void NameValueGrid::showList() const {
    cellsBehind_ = false;
    // Reading list() here also builds a pending list.
    model_->reset(list());
}

}  // namespace norvan::app
