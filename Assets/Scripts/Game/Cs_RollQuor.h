#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/Component.h"

class ComponentRegistry;
class Image;
class Sprite;

/// One reel cell of the slot machine: a strip of four pictures slides down behind a 72-unit
/// window, runs fast for a number of symbols that grows with the cell number, slows down and
/// stops with the chosen symbol in picture 1 at strip y = -72. A winning cell then blinks its
/// symbol between the plain and the lit picture.
class Cs_RollQuor : public Component {
public:
    /// Symbol pictures: plain at 2s, lit at 2s + 1, for symbols 0 to 8.
    std::vector<Sprite*> Roll_Tx;
    /// Symbol steps left in the fast phase.
    int32_t Roll_Cnt = 0;
    /// Symbol steps left in the slow phase.
    int32_t Roll_Cnt1 = 0;
    /// Stop symbol of the current spin.
    int32_t Roll_Type = 0;
    /// "Roll_0" fast, "Roll_1" slow, "Roll_OK" stopped; empty before the first spin.
    std::string Roll_PA;
    /// Cell number + 1.
    int32_t Roll_inx = 0;
    /// The strip; only its local y moves.
    Image* Roll = nullptr;
    /// The pictures on the strip, 0 at the top to 3 at the bottom.
    std::array<Image*, 4> Roll_Img = {};
    /// The win frame, shown only while the cell shows a win.
    Image* Roll_Box = nullptr;
    /// The cell's background: white while spinning, coloured by the play flow for a win.
    Image* Roll_BoxBG = nullptr;
    /// The cell has stopped on its stop symbol.
    bool Roll_Ok = false;
    /// The cell blinks its win.
    bool IsWin = false;
    /// Game-clock time of the last blink toggle or timer reset.
    float NowTimer = 0;
    /// Blink phase: true shows the lit picture.
    bool _show = false;

    void Start() override;
    void FixedUpdate() override;

    /// Takes the picture list (18 entries) and the cell number, and fills the strip with a run of
    /// the engine's weight list from a random place.
    void SetIni(const std::vector<Sprite*>& pictures, int32_t cell);
    /// Starts a spin that stops on `mode` (0 to 8); clears any win display at once.
    void Go(int32_t mode);
    /// Starts the blink; the play flow has shown the frame and coloured the background.
    void ShowWin();
    void DelayTime_0();
    /// True once the game clock is strictly later than NowTimer + seconds.
    bool DelayTime_Ck(float seconds) const;

    static void Register(ComponentRegistry& registry);

private:
    void Run_Roll_0();
    void Run_Roll_1();
    /// Takes the strip back one pitch without a visible jump: each picture takes the one above.
    void SymbolStep();
    void SetStripY(float y);
    float StripY() const;
    Sprite* Face(int32_t symbol, bool lit) const {
        return Roll_Tx[static_cast<size_t>(2 * symbol + (lit ? 1 : 0))];
    }
};
