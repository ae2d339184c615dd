#pragma once

#include <any>
#include <string>
#include <vector>

#include "app/data/BoardSizeSource.h"
#include "board/BaseBattleUI.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "online/battle/AutoNetWorkBattleInfo.h"

class BaseAutoNetWorkBattleManager;
class CanvuiSpriteAnimation;

// The screen of every two-player battle: the board built from the shared stream, the word list with the
// progress, the score bar with both scores, the two badges, the clock with its alert and time-up banner, the
// rush banner and the back, settings and emoji buttons. It reaches the controller of the current mode
// (GameData.matchType 1 quick, otherwise friend) by class name, and the controllers reach it by its events.
class AutoNetWorkBattleUI : public BaseBattleUI, public BoardSizeSource {
public:
    static constexpr const char* kTemplateName = "AutoNetWorkBattleUI";
    std::vector<std::string> wordList;
    AutoNetWorkBattleInfo info;
    int myScore = 0;
    int emeryScore = 0;
    std::string topLetters;
    float mapSize = 1080;
    int timeLeft = -1;

    engine::ObjectRef SettingBtn, WordScrollView, Content, RedAlert, GreenImge, RedImge, GreenScore, RedScore, BackBtn,
        MyAvatarPos, EnemyAvatarPos, ListLine, EmojiBtn, BackgroundIn, ModelTransform_Empty, TimeText, TimeImageIn,
        TimeImageBg, TimeUp, RishTimeAnimation, RushInText2, RushInImage, ScheduleText;

    static engine::Event<>& onBackBtnOnclick_BattleUI();
    static engine::Event<>& onEmojiBtnOnlick_BattleUI();

    int32_t BoardAcrossPlusDown() const override { return info.rows + info.columns; }

    void OnCreated() override;
    // Any value but battle settings clears `info` and builds nothing.
    void Refresh(const std::any& data) override;
    void Active() override;
    void Hide() override;
    void OnShowEffectComplete() override;
    // Runs the clock on real time, whenever it is called (the scene clock's second and every frame): a tick for
    // each whole real second since Refresh, so both players' clocks end together even when one side stalled. A
    // stall of several seconds takes them off at once and the next tick shows the time the other side shows.
    void Timing() override;
    void ClearData() override;
    void SettingBtnOnclick() override;
    void ShowTopWordBG(bool show) override;
    // Empties the top word bar at once: a selection dropped without a right or wrong effect.
    void ClearTopWordBar();
    void ShowErrorOrRightEffect(bool right) override;

    void BuildGrids(int rows, int columns);
    void BuildWords(int wordCount, int maxLength);
    void SetGreenScore(int green);
    void SetRedScore(int red);
    void ChangeSchedule(int schedule, int total);
    void ShowRushTimeAnimation();
    void BackBtnOnclick() override;
    void EmojiBtnOnlick();

    // A battle's clock runs from Refresh until it falls to 0 or the battle ends or is left. The first tick, a real
    // second after Refresh, shows the full time again; each tick after it shows one second less.
    bool ClockRunning() const { return timeLeft >= 0; }
    // Stops the clock and the falling banner of the battle that ends or is left (its EndGame never comes).
    void StopBattle();
    // The controller of the current mode: the quick-match one when matchType is 1, else the friend one.
    static BaseAutoNetWorkBattleManager* CurrentController();

private:
    // The board, word list, scores and clock of the last battle go; the badges stay.
    void ClearBoard();
    void ShowAvatars();
    void ShowRedGreenImage();
    void TimeUpFalling();
    void PlayFowardComplete();
    void PlayReverseComplete();
    void SetBarColours(bool alert);
    // One tick of the clock: shows `timeLeft`, the alert, the countdown and, at 0, the time-up; then one second off.
    void ClockTick();
    engine::Routine FillAmountWonEffect(engine::ObjectRef part, float targetValue, int serial);

    engine::SequenceHandle m_alertSequence;
    engine::TweenHandle m_bannerFall, m_bannerEnd;
    engine::SequenceHandle m_rushSequence;
    bool m_rushHandlersSet = false;
    // One bar animation per part: a new target ends the one before.
    int m_greenSerial = 0, m_redSerial = 0;
    // The real time of Refresh, and the whole real seconds since then that the clock has counted.
    double m_clockStart = 0;
    long long m_secondsCounted = 0;
    // The effect serial of the dialog that was up when the battle opened (-1: none).
    int m_dialogAtOpen = -1;
};
