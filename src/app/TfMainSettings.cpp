// The settings page: the settings database and SetManifest.ini, Change and Save.
#include "ListItems.h"
#include "TfMain.h"
#include "automation/UnattendedCycle.h"
#include "common/Error.h"
#include "settings/IniValues.h"
#include "settings/MappingLists.h"
#include "settings/NormalisedAddress.h"
#include "settings/SettingsDatabase.h"
#include "settings/SettingsFiles.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace norvan::app {

// Every settings read and write goes through here; it throws while InitializeDatabase has not yet
// created the database, instead of handing back an empty one.
QString TfMain::databasePath() const {
    return appPath_ + QString::fromLatin1(settings::kDatabaseFileName);
}

QString TfMain::iniPath() const {
    return appPath_ + QString::fromLatin1(settings::kIniFileName);
}

settings::SettingsDatabase& TfMain::openSettingsDatabase() const {
    if (!settingsDatabase_)
        throw Error(QStringLiteral("The settings database %1 is not open").arg(databasePath()));
    return *settingsDatabase_;
}

void TfMain::InitializeDatabase() {
    // Assigning the unique_ptr frees any database opened before, and the boxes are filled from the
    // new one straight away.
    settingsDatabase_ = std::make_unique<settings::SettingsDatabase>(databasePath());
    LoadSettingFromDB();
}

void TfMain::LoadSettingFromDB() {
    const std::optional<settings::SettingsRow> row = openSettingsDatabase().firstRow();
    if (!row) return;  // no row before the first Save: boxes stay empty, the cycle unarmed

    edtTokenURL->setText(row->tokenUrl);
    edtEComURL->setText(row->ecomUrl);
    edtUser->setText(row->siteUser);
    edtPassword->setText(row->sitePass);
    edtProductRes->setText(row->prodRes);
    edtOrderRes->setText(row->orderRes);
    edtTitleWebItem->setText(row->itemTitle);

    const settings::MappingLists mapping = settings::mappingListsFromRow(*row);
    // addItems appends, so the three lists receive the stored entries on top of whatever they
    // already show.
    lstWooProduct->addItems(mapping.wooProduct);
    lstHeadToDexar->addItems(mapping.headToDexar);
    lstItemToDexar->addItems(mapping.itemToDexar);

    edtStatusAz->setText(row->statusAz);
    edtStatusTo->setText(row->statusTo);
    chbAutomat->setChecked(row->automatic);
    chbConKey->setChecked(row->consKey);

    // The INI file is read only when the database holds a row, since the early return above skips
    // this as well.
    const settings::IniValues ini = settings::loadIniValues(iniPath());
    edtSleepInterval->setText(ini.sleep);
    edtTimerInterval->setText(ini.interval);
    edtTranCod->setText(ini.dexarCod);
    chbBatch->setChecked(ini.batch);
    chbSkipUnchanged->setChecked(ini.skipUnchanged);

    // Applies the loaded Sleep minutes to the cycle; setPeriod throws for a text that is not a
    // whole number or is negative, leaving the timer as it was.
    SetAutomaticWork();
}

// Viewing and editing are mirror states: Change and Save are never enabled together, and the other
// settings can be edited only while Save can be pressed.
void TfMain::enterSettingsViewingState() {
    gbRestSetting->setEnabled(false);
    btnSaveSetting->setEnabled(false);
    btnChangeSetting->setEnabled(true);
}

void TfMain::enterSettingsEditingState() {
    btnChangeSetting->setEnabled(false);
    btnSaveSetting->setEnabled(true);
    gbRestSetting->setEnabled(true);
}

void TfMain::btnChangeSettingClick() {
    // Called only for its throw, so that without a database the page never enters editing.
    openSettingsDatabase();
    enterSettingsEditingState();
    // The cycle stays off while the operator edits; Save arms it again.
    cycle_->stop();
    // SetAutomaticWork, run by Save, shows the warning again when the automatic box is ticked.
    lWarning->hide();
}

void TfMain::btnSaveSettingClick() {
    // The boxes are normalised in place first, so the row saved and the text shown are the same.
    for (QLineEdit* address : {edtTokenURL, edtEComURL, edtProductRes, edtOrderRes})
        address->setText(settings::normalisedAddress(address->text()));

    settings::SettingsRow row;
    row.tokenUrl = edtTokenURL->text();
    row.ecomUrl = edtEComURL->text();
    row.siteUser = edtUser->text();
    row.sitePass = edtPassword->text();
    row.prodRes = edtProductRes->text();
    row.orderRes = edtOrderRes->text();
    row.itemTitle = edtTitleWebItem->text();
    row.automatic = chbAutomat->isChecked();
    row.statusAz = edtStatusAz->text();
    row.statusTo = edtStatusTo->text();
    row.consKey = chbConKey->isChecked();
    // If saving throws, the page stays in editing and the INI file is not written, so Save can be
    // pressed again.
    openSettingsDatabase().saveSettings(row);

    enterSettingsViewingState();
    // The INI values are written after the page returns to viewing, so a failure here leaves the
    // database row already saved.
    settings::saveIniValues(iniPath(), {.sleep = edtSleepInterval->text(),
                                        .interval = edtTimerInterval->text(),
                                        .dexarCod = edtTranCod->text(),
                                        .batch = chbBatch->isChecked(),
                                        .skipUnchanged = chbSkipUnchanged->isChecked()});
    SetAutomaticWork();
}

void TfMain::Button1Click() {
    // The plain state is edtToken's, which masks nothing.
    edtPassword->setEchoMode(edtPassword->echoMode() == QLineEdit::Password ? edtToken->echoMode()
                                                                            : QLineEdit::Password);
}

void TfMain::SetAutomaticWork() {
    // The box holds Sleep as loaded from the file, or as Save has just written it there.
    const QString origin = QStringLiteral("%1 in %2")
                               .arg(QString::fromLatin1(settings::kIniSleepKey),
                                    QString::fromLatin1(settings::kIniFileName));
    // An empty box comes back filled with the default minutes, and the box then shows them.
    edtSleepInterval->setText(cycle_->setPeriod(edtSleepInterval->text(), origin));
    tCheckTimeTimer();
    lWarning->setVisible(chbAutomat->isChecked());
}

}  // namespace norvan::app
