#pragma once

#include "PacedUpdate.h"
#include "common/NameValueList.h"

#include <QTableView>
#include <functional>

namespace norvan::app {

class NameValueModel;

// A two-column grid (name, value) showing the rows of a NameValueList. The logic reads and
// writes the list through these members, and the list is current after every change; the cells
// follow it at the end of its frame while the grid is shown (see PacedUpdate), as a product run
// shows every line's rows. The operator only views it; a cell shows at most the first
// kMaxShownCharacters of its text (see shownText).
class NameValueGrid : public QTableView {
    Q_OBJECT
  public:
    explicit NameValueGrid(QWidget* parent = nullptr);

    const common::NameValueList& list() const;
    void setList(common::NameValueList list);
    // The list `make` gives, made only once it is read or shown: a run sets hundreds of lists a
    // second, and the grid shows one a frame.
    void setListOf(std::function<common::NameValueList()> make);
    // The rows as the cells show them, brought up to the list first.
    QAbstractItemModel* model() const;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void showList() const;

    mutable common::NameValueList list_;
    mutable std::function<common::NameValueList()> makeList_;  // list_ once made
    NameValueModel* model_;
    mutable PacedUpdate display_;       // a read of the cells brings them up to the list
    mutable bool cellsBehind_ = false;  // a list to be made was set while the grid was hidden
};

}  // namespace norvan::app
