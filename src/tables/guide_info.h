#pragma once
// One tutorial guide: a row of "GuideData" (key guideID), plus the target written when a marker registers it.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/game_object.h"
#include "platform/object.h"
#include "tables/table_field.h"

enum class ShowType { None = 0, Clone = 1, Mask = 2 };
enum class MaskType { None = 0, Circle = 1, Rect = 2 };
enum class FingerType { Click = 0, Sidesway = 1, VerticalMove = 2 };
enum class DialogDir { Mid = 0, Top = 1, Bottom = 2, Left = 3, Right = 4 };
enum class ClickType { FullScreen = 0, Button = 1 };

class GuideInfo {
public:
    int guideID = 0;  // key
    std::string guideText;
    int textSize = 0;
    std::string textOffset;  // "x|y|z"
    int isShowBG = 0;        // 0: dimmed background
    int showType = 0;
    int maskType = 0;
    int hasFinger = 0;  // 1: pointing finger
    std::string fingerOffset;
    int fingerType = 0;
    int nextID = 0;
    // Not columns: written when a marker registers the row.
    engine::Ref<engine::GameObject> trans;
    bool noUI = false;  // the target is a scene object, not an interface element

    int Key() const { return guideID; }
    static const std::vector<TableField<GuideInfo>>& Fields();

    ::ShowType ShowType() const { return static_cast<::ShowType>(showType); }
    ::MaskType MaskType() const { return static_cast<::MaskType>(maskType); }
    ::FingerType FingerType() const { return static_cast<::FingerType>(fingerType); }
    glm::vec3 TextOffset() const;
    glm::vec3 FingerOffset() const;
};
