#pragma once

#include <cstdint>

#include "platform/scene/Component.h"

class Button;
class ComponentRegistry;
class Cs_MsgTip;
class Cs_StartSpinUI;
class MyLobby;
class Scene;

/// A scripted player for headless runs of the whole game: waits out the loading screen, takes
/// free credits in the lobby every other visit, plays the table (auto-fire on, a new bet now and
/// then, every message box answered and every video offer taken), leaves it when its stint is up
/// and comes back from the lobby. It presses the game's real buttons, so every press goes
/// through the handlers a player's would.
class AutoPlayer : public Component {
public:
    /// Game time the player stays at a table before leaving it for the lobby; negative: never.
    float LeaveAfter = -1;
    /// The bet the player keeps, pressing the bet button until the table shows it; 0: a new bet
    /// now and then.
    int32_t Bet = 0;

    void Awake() override;
    void FixedUpdate() override;

    /// Registers the component type.
    static void Register(ComponentRegistry& registry);

    /// Objects in the scene and resident memory (KiB) one minute into the run, once the board is
    /// full: what the end of a long run is compared with.
    static inline size_t ObjectsAtMinute = 0;
    static inline long MemoryAtMinute = 0;
    /// The lobbies and tables the player has come to.
    static inline int64_t LobbyVisits = 0;
    static inline int64_t TablesOpened = 0;

private:
    void AtLobby(MyLobby& lobby);
    void AtTable(Cs_StartSpinUI& table);
    /// Answers the box once the player has read it; true when it pressed a button.
    bool Answer(Cs_MsgTip& box, bool leaving);
    MyLobby* FindLobby() const;
    Cs_StartSpinUI* FindTable() const;
    static void Press(Button* button);

    int m_boxSteps = 0;  // fixed steps the open message box has been read
    bool m_sampled = false;
    // At the lobby: steps there, and until when a free-credit video is waited for.
    bool m_inLobby = false;
    int m_lobbySteps = 0;
    int m_rewardWaitUntil = -1;
    // At a table: since when, and whether the player has started to leave it.
    bool m_atTable = false;
    float m_tableSince = 0;
    bool m_leaving = false;
};

/// Resident memory of the process in KiB (0 where the system does not say).
long ResidentKilobytes();

/// What a scripted run leaves to be balanced once its scene has gone: the figures only the scene
/// knows.
struct GameRunEnd {
    float seconds = 0;
    uint64_t steps = 0;
    size_t objects = 0;
    long memoryKiB = 0;

    static GameRunEnd Of(const Scene& scene);
};

/// The credit the books of this process say the app holds: the credit stored at launch plus the
/// refills, the lobby's rewards and the tables' payments, less every bet.
int64_t BookedCredit();

/// Prints what the game did in this process, and checks that the credit balances. Called once
/// every table has gone (and paid what it owed): the app's credit must be the credit stored at
/// launch plus the refills, the lobby's rewards and the tables' payments, less every bet, and the
/// settings file, read back on a connection of its own, must hold it. False (after saying why)
/// when it does not.
bool ReportGameRun(const GameRunEnd& end);
