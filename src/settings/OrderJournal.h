#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace norvan::settings {

class SettingsDatabase;

// Where an order is on its way to the accounting program, kept in the settings database beside
// Settings (table OrderJournal, made when missing) so that a run that was cut short, or that
// failed to change the order's status, never writes the order a second time.
// An order has no entry before its file is begun and none once its status change is confirmed.
struct OrderJournalEntry {
    enum class State {
        Writing,  // partFile exists, or has been given the name orderFile
        Written,  // orderFile was completed; the status change is not confirmed
    };
    // What is known of the last status change sent for the order.
    enum class StatusChange {
        InDoubt,     // not sent yet, cut short, or its answer lost: it may have gone through
        NotApplied,  // the shop refused it, or showed the order still in another status after it
    };
    State state = State::Writing;
    StatusChange statusChange = StatusChange::InDoubt;
    QString partFile;   // the file while it is written
    QString orderFile;  // its order file name, or the name it is being given
    // The shop's date_modified_gmt of the order when its file was written or its status change
    // last sent: a later change in the shop makes it differ. Empty: not known.
    QString modifiedGmt;
};

class OrderJournal {
  public:
    // Makes the table when the database has none, or adds what an older table lacks; throws
    // Error with the storage layer's message.
    explicit OrderJournal(SettingsDatabase& database);

    std::optional<OrderJournalEntry> find(const QString& orderId) const;
    // On disk when it returns, so that the name is recorded before the file can have it, also
    // across a power cut.
    void recordWriting(const QString& orderId, const QString& partFile, const QString& orderFile,
                       const QString& modifiedGmt);
    void recordWritten(const QString& orderId, const QString& orderFile,
                       const QString& modifiedGmt);
    // What became of the status change sent for an order whose file was written.
    void recordStatusChange(const QString& orderId, OrderJournalEntry::StatusChange outcome,
                            const QString& modifiedGmt);
    void forget(const QString& orderId);
    // The part files of every order being written.
    QStringList partFiles() const;
    // The orders whose file was written and whose last status change may have gone through.
    QStringList ordersInDoubt() const;

  private:
    void record(const QString& orderId, const OrderJournalEntry& entry);

    SettingsDatabase& database_;
};

}  // namespace norvan::settings
