#include <gtest/gtest.h>

#include "Assets/Scripts/Game/TableLedger.h"
#include "app/AutoPlayer.h"
#include "support/TableFixture.h"

namespace {

class AutoPlayerTest : public TableFixture {
protected:
    AutoPlayerTest() { registry.Register<AutoPlayer>("AutoPlayer"); }
};

// The scripted player through ten minutes of the whole game in the real loop, from the loading
// screen, leaving each table after two minutes: it visits the lobby, takes free credits there,
// plays several tables, and the credit balances with the first run's refill and the lobby's
// rewards in the books.
TEST_F(AutoPlayerTest, TheWholeGameBalancesTheCredit) {
    mainAds = {};
    Launch(4);
    scene.CreateObject("AutoPlayer").AddComponent<AutoPlayer>().LeaveAfter = 120;
    Steps(30000);
    EXPECT_GE(AutoPlayer::LobbyVisits, 4);
    EXPECT_GE(AutoPlayer::TablesOpened, 4);
    EXPECT_GE(FrontLedger::RewardsPaid, 2);
    EXPECT_EQ(FrontLedger::RefillsPaid, 1);
    EXPECT_EQ(FrontLedger::Refills, 10000);
    EXPECT_GT(TableLedger::BallsFired, 100);
    EXPECT_GT(TableLedger::SpinsPlayed, 20);
    EXPECT_GT(TableLedger::CoinBoxesPaid, 0);
    EXPECT_GT(TableLedger::MissionsPaid, 0);
    CloseAll();
    EXPECT_TRUE(ReportGameRun(GameRunEnd::Of(scene)));
    EXPECT_EQ(GsData::MyCoins, FrontLedger::LaunchCredit + FrontLedger::Payments() -
                                   TableLedger::Bets + TableLedger::Payments());
}

}  // namespace
