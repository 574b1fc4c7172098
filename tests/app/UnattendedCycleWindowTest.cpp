// The unattended cycle of the window against the sample shop: both runs end to end.
#include "ShopWindowFixture.h"
#include "automation/UnattendedCycle.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace norvan::app {
namespace {

// Runs the window's unattended cycle against the sample shop and checks that both the order run
// and the product run finished their work.
class UnattendedCycleWindowTest : public ShopWindowFixture {
  protected:
    // Shop settings with the mode set as asked, the order fields cut to the id and the item fields
    // cut to SKU and quantity. As a result each order file's first line holds only the order id.
    settings::SettingsRow cycleSettings(bool automatic) const {
        settings::SettingsRow row = shopSettings();
        row.automatic = automatic;
        row.ordParams = QStringLiteral("id;");
        row.itemParams = QStringLiteral("sku;quantity;");
        return row;
    }

    void writeProductFile() const {
        folder.makeFolder("Products");
        folder.writeBytes("Products/P_1.ecom", "A-1;40;0;0.6;155000;;0\r\n");
        folder.setModified("Products/P_1.ecom", testing::BoxRecorder::fixedNow().addSecs(-60));
    }

    // The first line of every order file, in name order.
    QStringList orderHeaderLines() const {
        QStringList headers;
        // The headers are sorted again after reading, so the comparison does not depend on how the
        // order files are named.
        const QDir orders(folder.filePath("Orders"));
        for (const QString& name : orders.entryList(QDir::Files, QDir::Name))
            headers.append(QString::fromLatin1(folder.readBytes("Orders/" + name).split('\r')[0]));
        headers.sort();
        return headers;
    }

    // Both runs of one cycle have been carried out.
    void expectBothRunsDone() {
        EXPECT_TRUE(boxes.errors().empty()) << boxes.errorTexts().join('|').toStdString();
        EXPECT_EQ(orderHeaderLines(), QStringList({"^15^", "^16^", "^17^", "^18^"}));
        for (const long long id : {15, 16, 17, 18}) EXPECT_EQ(orderStatus(id), "completed") << id;
        EXPECT_FALSE(folder.isFile("Products/P_1.ecom"));
        EXPECT_EQ(shop.product(10)["stock_quantity"], 40);
    }
};

// Start-up with the mode on shows the warning, arms a 60-minute timer and runs one cycle at once.
// When the cycle ends the Orders page is current.
TEST_F(UnattendedCycleWindowTest, StartUpWithTheModeOnRunsOneCycleAndChangeStopsIt) {
    writeProductFile();
    TfMain& fMain = startShopWindow(cycleSettings(true));
    EXPECT_FALSE(fMain.lWarning->isHidden());
    EXPECT_TRUE(fMain.tCheckTime->isActive());
    EXPECT_EQ(fMain.tCheckTime->interval(), 3600000);

    waitForRuns(fMain);

    expectBothRunsDone();
    EXPECT_EQ(fMain.pgMain->currentWidget(), fMain.tsOrders);

    fMain.btnChangeSetting->click();
    EXPECT_FALSE(fMain.tCheckTime->isActive());
    EXPECT_TRUE(fMain.lWarning->isHidden());
}

// Saving with the mode ticked starts a cycle at once and arms the timer at Sleep 5, which is
// 300000 ms.
TEST_F(UnattendedCycleWindowTest, SaveWithTheModeTickedRunsOneCycle) {
    writeProductFile();
    TfMain& fMain = startShopWindow(cycleSettings(false));
    fMain.btnChangeSettingClick();
    fMain.chbAutomat->setChecked(true);
    fMain.edtSleepInterval->setText(QStringLiteral("5"));

    fMain.btnSaveSettingClick();
    waitForRuns(fMain);

    expectBothRunsDone();
    EXPECT_FALSE(fMain.lWarning->isHidden());
    EXPECT_EQ(fMain.tCheckTime->interval(), 300000);
    EXPECT_TRUE(fMain.tCheckTime->isActive());
}

TEST_F(UnattendedCycleWindowTest, SaveWithTheModeOffRunsNothingButTheButtonsStillRunByHand) {
    writeProductFile();
    TfMain& fMain = startShopWindow(cycleSettings(false));
    fMain.btnChangeSettingClick();
    fMain.btnSaveSettingClick();

    EXPECT_FALSE(fMain.cycle().orderRunBusy() || fMain.cycle().productRunBusy());
    EXPECT_FALSE(fMain.tCheckTime->isActive());
    EXPECT_TRUE(fMain.lWarning->isHidden());
    EXPECT_TRUE(shop.requests().empty());

    fMain.btnThreadGet->click();
    fMain.btnThreadPut->click();
    // Both runs report busy right after the clicks. They carry on after the clicks return, until
    // waitForRuns.
    EXPECT_TRUE(fMain.cycle().orderRunBusy() && fMain.cycle().productRunBusy());
    waitForRuns(fMain);

    expectBothRunsDone();
    EXPECT_FALSE(fMain.tCheckTime->isActive());
}

}  // namespace
}  // namespace norvan::app
