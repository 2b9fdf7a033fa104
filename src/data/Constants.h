#pragma once

// Keys of the persisted settings and the fixed size of a stage.
class Constants {
  public:
    static constexpr const char* CurrentStageIndexKey = "CURRENT_STAGE_INDEX";
    static constexpr const char* CurrentHeartAmountKey = "CURRENT_HEART_AMOUNT";
    static constexpr const char* IsPlayBGMKey = "PLAY_BGM";
    static constexpr const char* IsPlaySFXKey = "PLAY_SFX";
    static constexpr int quizCountInStage = 5;

    Constants() = delete;
};
