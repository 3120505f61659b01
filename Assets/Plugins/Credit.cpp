/*
 * Adds payments to the credit without passing kMax, and reads and writes its stored form, telling
 * a missing value from a damaged one.
 */
#include "Assets/Plugins/Credit.h"

#include <string>

#include "Assets/Plugins/GData.h"
#include "Assets/Plugins/MyTools.h"
#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"

namespace Credit {

int64_t Plus(int64_t credit, int64_t amount) {
    // Compares with the room left, since the sum itself might overflow. With 5 left and 9 paid,
    // the result is kMax and Add returns 5.
    return amount >= kMax - credit ? kMax : credit + amount;
}

int64_t Add(int64_t& credit, int64_t amount) {
    const int64_t before = credit;
    credit = Plus(credit, amount);
    return credit - before;
}

std::optional<int64_t> Stored() {
    const SettingsStore& store = SettingsStore::Current();
    if (!store.HasKey(StoredKeys::Credit)) return std::nullopt;
    const int64_t value = MyTools::GetLong(StoredKeys::Credit);
    if (value >= 0 && value <= kMax) return value;
    Log::Error("The stored credit (" + store.Describe(StoredKeys::Credit) +
               ") is outside 0 to " + std::to_string(kMax) + ": treated as damaged");
    return 0;
}

void Store(int64_t credit) {
    MyTools::SetLong(StoredKeys::Credit, credit);
    SettingsStore::Current().Flush();
}

}  // namespace Credit
