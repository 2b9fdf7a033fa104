#pragma once
#include <array>

// Names of the sprites (assets/sprites/<name>.svg) and sound clips (assets/sounds/<name>.ogg)
// the screens are composed from. Tintable sprites are drawn white so an Image colour paints them.
class Art {
  public:
    // Shapes (white, tintable)
    static constexpr const char* Panel = "panel"; // rounded square 128x128, corner 48: nine-slice
    static constexpr const char* PanelOutline = "panel_outline"; // the same, outline only (8 px stroke)
    static constexpr const char* Circle = "circle";              // filled disc
    static constexpr const char* Ring = "ring";        // ring, 24/256 thick (timer ring, radial fill)
    static constexpr const char* Glow = "glow";        // soft radial glow
    static constexpr const char* Burst = "burst";      // star burst (correct-answer pang, heart spend)
    static constexpr const char* Sparkle = "sparkle";  // four-point twinkle star
    static constexpr const char* Star = "star";        // five-point star
    static constexpr const char* Heart = "heart";      // heart shape
    static constexpr const char* OSymbol = "o_symbol"; // the O of the O/X buttons
    static constexpr const char* XSymbol = "x_symbol"; // the X of the O/X buttons
    static constexpr const char* CorrectMark = "correct_mark";     // big double circle for a right answer
    static constexpr const char* IncorrectMark = "incorrect_mark"; // big cross for a wrong answer / time-out
    // Icons (white, tintable, square)
    static constexpr const char* IconPlay = "icon_play";
    static constexpr const char* IconList = "icon_list";
    static constexpr const char* IconGear = "icon_gear";
    static constexpr const char* IconClose = "icon_close";
    static constexpr const char* IconLock = "icon_lock";
    static constexpr const char* IconCheck = "icon_check";
    static constexpr const char* IconArrowLeft = "icon_arrow_left";
    static constexpr const char* IconArrowRight = "icon_arrow_right";
    static constexpr const char* IconRetry = "icon_retry";
    static constexpr const char* IconVideo = "icon_video";
    static constexpr const char* IconExit = "icon_exit";
    static constexpr const char* IconMusic = "icon_music";
    static constexpr const char* IconSound = "icon_sound";
    static constexpr const char* IconStar = "icon_star";
    static constexpr const char* IconLink = "icon_link";
    static constexpr const char* IconClock = "icon_clock";
    // Full-colour pictures
    // 1080x1920 portrait backdrop of the title screen
    static constexpr const char* MenuBackground = "bg_menu";
    static constexpr const char* GameBackground = "bg_game"; // 1080x1920, light; tinted after answers
    static constexpr const char* LogoBadge = "logo_badge";   // decorative badge behind the title

    // Sound clips
    static constexpr const char* Music = "bgm_loop"; // background music, seamless loop
    static constexpr const char* Click = "click";
    static constexpr const char* Correct = "correct";
    static constexpr const char* Incorrect = "incorrect";
    static constexpr const char* CardNext = "card_next";
    static constexpr const char* CardPrevious = "card_previous";
    static constexpr const char* LevelShow = "level_show";
    static constexpr const char* LevelHide = "level_hide";
    static constexpr const char* StageClear = "stage_clear";
    static constexpr const char* FinishGame = "finish_game";
    static constexpr const char* HeartSubtract = "heart_subtract";
    static constexpr const char* HeartNotEnough = "heart_not_enough";
    static constexpr const char* PopupOpen = "popup_open";
    static constexpr const char* PopupClose = "popup_close";
    static constexpr const char* SwitchToggle = "switch_toggle";
    static constexpr const char* ConfirmShow = "confirm_show";
    static constexpr const char* TimerTick = "timer_tick";
    static constexpr const char* TimerEnd = "timer_end";

    // Every sprite and every clip above, for preloading and for checking what ships.
    static constexpr std::array Sprites = {
        Panel,     PanelOutline,   Circle,         Ring,      Glow,        Burst,         Sparkle,
        Star,      Heart,          OSymbol,        XSymbol,   CorrectMark, IncorrectMark, IconPlay,
        IconList,  IconGear,       IconClose,      IconLock,  IconCheck,   IconArrowLeft, IconArrowRight,
        IconRetry, IconVideo,      IconExit,       IconMusic, IconSound,   IconStar,      IconLink,
        IconClock, MenuBackground, GameBackground, LogoBadge};
    // The sprites the title shows once its opening has played: the page fetches and decodes these
    // while its code compiles (the staging step reads this list), so the title arrives whole.
    static constexpr std::array TitleSprites = {MenuBackground, Glow,     Panel,  PanelOutline,
                                                Star,           Ring,     Circle, IconPlay,
                                                IconList,       IconGear, Heart,  Burst};
    static constexpr std::array Clips = {Music,         Click,          Correct,   Incorrect,  CardNext,
                                         CardPrevious,  LevelShow,      LevelHide, StageClear, FinishGame,
                                         HeartSubtract, HeartNotEnough, PopupOpen, PopupClose, SwitchToggle,
                                         ConfirmShow,   TimerTick,      TimerEnd};

    Art() = delete;
};
