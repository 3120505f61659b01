#pragma once

#include <cstdint>

#include "platform/scene/Component.h"

class Button;
class ComponentRegistry;
class Cs_StartSpinUI;
class Scene;

/// A scripted player for headless runs: keeps auto-fire on, changes the bet now and then,
/// answers every message box, and leaves the table when its time is up. It presses the table's
/// real buttons, so every press goes through the handlers a player's would.
class AutoPlayer : public Component {
public:
    /// Game time after which the player leaves the table; negative: never.
    float LeaveAfter = -1;

    void FixedUpdate() override;

    /// Registers the component type.
    static void Register(ComponentRegistry& registry);

    /// Objects in the scene and resident memory (KiB) one minute into the run, once the board is
    /// full: what the end of a long run is compared with.
    static inline size_t ObjectsAtMinute = 0;
    static inline long MemoryAtMinute = 0;

private:
    Cs_StartSpinUI* FindTable() const;
    void AnswerMessageBox(Cs_StartSpinUI& table);
    static void Press(Button* button);

    int m_boxSteps = 0;  // fixed steps the message box has been open
    bool m_sampled = false;
    bool m_leaving = false;
};

/// Resident memory of the process in KiB (0 where the system does not say).
long ResidentKilobytes();

/// What a scripted run leaves to be balanced once its scene has gone: the figures only the scene
/// knows, and the credit the run started from.
struct TableRunEnd {
    float seconds = 0;
    uint64_t steps = 0;
    size_t objects = 0;
    long memoryKiB = 0;
    int64_t startCredit = 0;

    static TableRunEnd Of(const Scene& scene, int64_t startCredit);
};

/// Prints what the tables of this process did, and checks that the credit balances. Called once
/// every table has gone (and paid what it owed): the app's credit must be the credit at the start
/// less every bet plus every payment, and the settings file, read back on a connection of its
/// own, must hold it. False (after saying why) when it does not.
bool ReportTableRun(const TableRunEnd& end);
