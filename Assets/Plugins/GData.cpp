#include "Assets/Plugins/GData.h"

void GsData::Reset() {
    MyCoins = 10000;
    MyTickets = 1;
    LanguageMode = 0;
    ReShowCoins = false;
    IsShowBonusGameUI = true;
    Ads_mode = 0;
    Ads_Cnt = 0;
}
