#include "stage/GameCanvasController.h"

#include <exception>
#include <string>
#include <utility>

#include "data/CSVReader.h"
#include "data/Informations.h"
#include "menu/ConfirmPopupController.h"
#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "platform/tween/Tweens.h"
#include "services/StoreReview.h"
#include "stage/CanvasManager.h"
#include "stage/CardController.h"
#include "stage/LevelBox.h"
#include "stage/StageClear.h"

using platform::Ref;
using platform::Tweens;
using Position = CardController::PositionType;

namespace {
constexpr float kLevelBoxEntrance = 0.3f;
constexpr float kStageClearLength = 3.0f;
constexpr double kAfterBanner = 0.5;
constexpr double kSecondCardLeaves = 0.2;
constexpr double kTintSeconds = 0.2;
constexpr double kTintHold = 3.0;
constexpr double kTintBack = 1.0;
constexpr int kStoreReviewStage = 2;
constexpr platform::Color kOpaqueWhite{1, 1, 1, 1};
} // namespace

void GameCanvasController::Awake() {
    if (gamePanel) gamePanelImage = gamePanel->GetComponent<platform::Image>();
    soundSource = Owner().GetComponent<platform::SoundSource>();
}

bool GameCanvasController::StageAtHand(int levelIndex) {
    try {
        const CSVReader& reader = CSVReader::Instance();
        return reader.StageReady(levelIndex) || (!reader.Counting() && levelIndex >= reader.TotalStage());
    } catch (const std::exception&) {
        return true; // Read tells why
    }
}

void GameCanvasController::Update(float dt) {
    if (waitingStage < 0) return;
    waited += dt;
    if (!StageAtHand(waitingStage)) {
        if (stageSpinner && waited >= spinnerDelay && !stageSpinner->ActiveSelf())
            stageSpinner->SetActive(true);
        return;
    }
    const int stage = waitingStage;
    const bool heartSpent = waitingHeart;
    StopWaiting();
    int total = 0;
    try {
        total = CSVReader::Instance().TotalStage();
    } catch (const std::exception&) {
        total = stage + 1; // StartGameCanvas says why
    }
    // The whole file came without this stage: every stage is cleared.
    if (stage >= total && stage == Informations::StageIndex()) {
        if (heartSpent) Informations::SetHeartAmount(Informations::HeartAmount() + 1);
        AllClearGame();
        return;
    }
    StartGameCanvas(stage, heartSpent);
}

void GameCanvasController::StopWaiting() {
    waitingStage = -1;
    waited = 0;
    if (stageSpinner) stageSpinner->SetActive(false);
}

void GameCanvasController::StartGameCanvas(int levelIndex, bool heartSpent) {
    currentQuizSequence = 0;
    if (!StageAtHand(levelIndex)) {
        // Started again from Update once the quizzes are here.
        platform::Log::Info("Stage " + std::to_string(levelIndex + 1) + " waits for its quizzes");
        waitingStage = levelIndex;
        waitingHeart = heartSpent;
        waited = 0;
        return;
    }
    try {
        quizList = CSVReader::Instance().Read(levelIndex);
    } catch (const std::exception& e) {
        quizList.clear();
        StageFailed(levelIndex, heartSpent, e.what());
        return;
    }
    if (quizList.empty()) {
        StageFailed(levelIndex, heartSpent, "the stage holds no quizzes");
        return;
    }
    if (!gamePanel) {
        StageFailed(levelIndex, heartSpent, "the game screen has no gamePanel");
        return;
    }

    auto* box = levelBoxTemplate ? levelBoxTemplate.InstantiateWith<LevelBox>(*gamePanel) : nullptr;
    if (!box) {
        // Without a level box the stage simply starts with its cards.
        platform::Log::Error("GameCanvasController: the level box template carries no LevelBox");
        InitializeQuizCard(levelIndex);
        return;
    }
    levelBox = box;
    Ref<GameCanvasController> self(this);
    box->ShowAndHide(levelIndex, kLevelBoxEntrance, [self, levelIndex] {
        if (!self) return;
        if (self->levelBox) self->levelBox->Owner().Destroy();
        self->levelBox.Reset();
        self->InitializeQuizCard(levelIndex);
    });
}

void GameCanvasController::StopCanvas(DidFinishedStopCanvas callback) {
    if (callback) callback();
}

void GameCanvasController::InitializeQuizCard(int levelIndex) {
    // Play deals quiz cards, a review deals description cards; the choice holds for both cards.
    const bool inPlay = levelIndex == Informations::StageIndex();
    if (quizList.empty()) return;

    CardController* first = CreateCard(inPlay ? quizCardTemplate : descriptionCardTemplate);
    if (!first) {
        StageFailed(levelIndex, false, "the card template carries no CardController");
        return;
    }
    firstQuizCard = first;
    const int count = static_cast<int>(quizList.size());
    first->SetQuiz(quizList[static_cast<size_t>(currentQuizSequence)], currentQuizSequence, count);

    Ref<GameCanvasController> self(this);
    first->SetNextPosition(Position::FIRST, [self, inPlay, count] {
        if (!self || count <= 1) return;
        if (CardController* second =
                self->CreateCard(inPlay ? self->quizCardTemplate : self->descriptionCardTemplate)) {
            self->secondQuizCard = second;
            second->SetNextPosition(Position::SECOND);
        }
    });
}

CardController* GameCanvasController::CreateCard(const platform::Template& cardTemplate) {
    if (!cardTemplate || !gamePanel) return nullptr;
    platform::ViewObject& card = cardTemplate.Instantiate(*gamePanel);
    auto* controller = card.GetComponent<CardController>();
    if (!controller) card.Destroy();
    return controller;
}

void GameCanvasController::NextQuiz() {
    if (!firstQuizCard) return;
    DestroyCard(tempQuizCard);

    tempQuizCard = firstQuizCard;
    // Moving on from the last quiz clears the stage: it is stored at the press, not once the card
    // has left, so a close in the meantime keeps it.
    const bool clears = !secondQuizCard;
    if (clears) Informations::SetStageIndex(Informations::StageIndex() + 1);
    Ref<GameCanvasController> self(this);
    tempQuizCard->MoveToNext([self, clears] {
        if (!self) return;
        self->firstQuizCard.Reset();
        if (clears || !self->secondQuizCard) {
            self->ClearStage(clears);
            return;
        }

        ++self->currentQuizSequence;
        const int count = static_cast<int>(self->quizList.size());
        CardController& waiting = *self->secondQuizCard;
        waiting.SetQuiz(self->quizList[static_cast<size_t>(self->currentQuizSequence)],
                        self->currentQuizSequence, count);
        self->firstQuizCard = &waiting.MoveToNext([self, count] {
            if (!self) return;
            self->secondQuizCard.Reset();
            // On the last quiz the card that left stays parked, hidden, in tempQuizCard.
            if (self->currentQuizSequence + 1 >= count || !self->tempQuizCard) return;
            Ref<CardController> returning = self->tempQuizCard;
            self->secondQuizCard = &returning->MoveToNext([self, returning] {
                if (self && self->tempQuizCard == returning.Get()) self->tempQuizCard.Reset();
            });
            if (Informations::StageIndex() == kStoreReviewStage) StoreReview::Open();
        });
    });
}

void GameCanvasController::ClearStage(bool stored) {
    DestroyCard(tempQuizCard);
    if (!stored) Informations::SetStageIndex(Informations::StageIndex() + 1);

    auto* banner = stageClearTemplate && gamePanel
                       ? stageClearTemplate.InstantiateWith<StageClear>(*gamePanel)
                       : nullptr;
    Ref<GameCanvasController> self(this);
    Ref<platform::ViewObject> bannerObject(banner ? &banner->Owner() : nullptr);
    auto next = [self, bannerObject] {
        if (!self) return;
        Tweens::DelayedCall(self->Owner(), kAfterBanner, [self, bannerObject] {
            if (!self) return;
            if (bannerObject) bannerObject->Destroy();
            int totalStage = 0;
            bool counting = false;
            try {
                totalStage = CSVReader::Instance().TotalStage();
                counting = CSVReader::Instance().Counting();
            } catch (const std::exception& e) {
                self->StageFailed(Informations::StageIndex(), false, e.what());
                return;
            }
            const int stageIndex = Informations::StageIndex();
            if (stageIndex < totalStage || counting)
                self->StartGameCanvas(stageIndex);
            else
                self->AllClearGame();
        });
    };
    if (banner) {
        banner->Show(kStageClearLength, next);
    } else {
        platform::Log::Error("GameCanvasController: the stage-clear template carries no StageClear");
        next();
    }
}

void GameCanvasController::PreviousQuiz() {
    if (currentQuizSequence - 1 < 0 || !firstQuizCard) return;
    Ref<GameCanvasController> self(this);

    // The card parked in tempQuizCard rises into the front with the previous quiz.
    auto raisePrevious = [self] {
        if (!self) return;
        self->firstQuizCard.Reset();
        --self->currentQuizSequence;
        if (!self->tempQuizCard) {
            platform::Log::Error("GameCanvasController: no card to bring back");
            return;
        }
        Ref<CardController> rising = self->tempQuizCard;
        rising->SetQuiz(self->quizList[static_cast<size_t>(self->currentQuizSequence)],
                        self->currentQuizSequence, static_cast<int>(self->quizList.size()));
        self->firstQuizCard = &rising->MoveToPrevious([self, rising] {
            if (self && self->tempQuizCard == rising.Get()) self->tempQuizCard.Reset();
        });
    };

    if (secondQuizCard) {
        tempQuizCard = secondQuizCard;
        tempQuizCard->MoveToPrevious([self, raisePrevious] {
            if (!self) return;
            self->secondQuizCard.Reset();
            if (!self->firstQuizCard) return;
            self->secondQuizCard = &self->firstQuizCard->MoveToPrevious(raisePrevious);
        });
    } else {
        secondQuizCard = &firstQuizCard->MoveToPrevious(raisePrevious);
    }
}

void GameCanvasController::FinishGame() {
    const bool waitingCard = static_cast<bool>(secondQuizCard);
    Ref<GameCanvasController> self(this);
    if (waitingCard) {
        Ref<CardController> second = secondQuizCard;
        Tweens::DelayedCall(Owner(), kSecondCardLeaves, [self, second] {
            if (!second) return;
            second->SetNextPosition(Position::NONE, [self, second] {
                if (self) self->ShowMain();
                if (second) second->Owner().Destroy();
            });
        });
    }
    if (firstQuizCard) {
        Ref<CardController> first = firstQuizCard;
        first->SetNextPosition(Position::NONE, [self, first, waitingCard] {
            if (!waitingCard && self) self->ShowMain();
            if (first) first->Owner().Destroy();
        });
    } else if (!waitingCard) {
        // No card on screen: nothing to send away, so leave at once, and deal no cards later.
        if (levelBox) levelBox->Owner().Destroy();
        levelBox.Reset();
        ShowMain();
    }
    DestroyCard(tempQuizCard);
    if (Informations::IsPlaySFX() && soundSource) soundSource->PlayOneShot(finishGameSFX);
}

void GameCanvasController::AllClearGame() {
    DestroyCard(firstQuizCard);
    DestroyCard(secondQuizCard);
    DestroyCard(tempQuizCard);

    auto* popup = confirmPopupTemplate ? confirmPopupTemplate.InstantiateWith<ConfirmPopupController>(Owner())
                                       : nullptr;
    if (!popup) {
        platform::Log::Error(
            "GameCanvasController: the confirm popup template carries no ConfirmPopupController");
        ShowMain();
        return;
    }
    Ref<GameCanvasController> self(this);
    popup->Show(allClearMessage, ConfirmPopupController::ConfirmType::NORMAL, false, [self] {
        if (self) self->ShowMain();
    });
}

void GameCanvasController::ChangeBackgrounColor(bool /*isCorrect*/) {
    if (!gamePanelImage) return;
    Tweens::BlendableColor(*gamePanelImage, kOpaqueWhite, kTintSeconds);
    Ref<platform::Image> image = gamePanelImage;
    Tweens::DelayedCall(Owner(), kTintHold, [image] {
        if (image) Tweens::BlendableColor(*image, kOpaqueWhite, kTintBack);
    });
}

void GameCanvasController::StageFailed(int levelIndex, bool heartSpent, const std::string& why) {
    platform::Log::Error("Stage " + std::to_string(levelIndex + 1) + " could not be started: " + why);
    if (heartSpent) {
        Informations::SetHeartAmount(Informations::HeartAmount() + 1);
        platform::Log::Info("The heart spent on stage " + std::to_string(levelIndex + 1) + " was given back");
    }
    // The player is never left on an empty game screen: the notice leads back to the main screen.
    auto* popup = confirmPopupTemplate ? confirmPopupTemplate.InstantiateWith<ConfirmPopupController>(Owner())
                                       : nullptr;
    if (!popup) {
        ShowMain();
        return;
    }
    Ref<GameCanvasController> self(this);
    popup->Show(loadFailedMessage, ConfirmPopupController::ConfirmType::NORMAL, true, [self] {
        if (self) self->ShowMain();
    });
}

void GameCanvasController::ShowMain() {
    auto* manager = platform::Engine::Current().GetScene().Find("/Canvas Manager");
    auto* canvasManager = manager ? manager->GetComponent<CanvasManager>() : nullptr;
    if (!canvasManager) {
        platform::Log::Error("GameCanvasController: no CanvasManager on /Canvas Manager");
        return;
    }
    canvasManager->ShowMain();
}

void GameCanvasController::DestroyCard(Ref<CardController>& slot) {
    if (slot) slot->Owner().Destroy();
    slot.Reset();
}
