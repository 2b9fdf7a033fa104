#include "menu/LevelInfo.h"

#include <string>

#include "data/Informations.h"

void LevelInfo::UpdateLevelText() {
    if (levelText) levelText->text = std::to_string(Informations::StageIndex() + 1);
}
