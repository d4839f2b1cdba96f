/*
 * Builds the sterilizer lines from the placed machines and their table rows, then slides the
 * machine area and switches on a line's effect. Start empties the lines in the play state first
 * and adds each line before its ports, since a port's Index comes from the ports its line already
 * holds.
 */
#include "stations/disin_machine.h"

#include "platform/log.h"
#include "play/play_state.h"
#include "play/station_services.h"
#include "state/game_data.h"
#include "stations/disinfection_item.h"
#include "stations/sterilizer_item.h"
#include "tables/disin_data.h"
#include "tables/disin_item.h"
#include "tutorial/guide_info_collect.h"

void DisinMachine::Start() {
    if (rightBtn) {
        // Kept so that MoveDisinMachine can put the button back to this size after stopping its
        // attention effect.
        localScale = rightBtn->GetTransform()->LocalScale();
        if (auto* target = rightBtn->GetComponentInChildren<GuideInfoCollect>(true)) target->Init();
    }

    if (!play) return;
    PlayState& items = *play;
    items.ClearSterilizerLines();
    const auto& rows = DisinData::Instance().GetAllItem();
    int line = 0;
    for (size_t i = 0; i < DisinMachines.size(); ++i) {
        // Machines 2k and 2k + 1 share line k + 1, so a piece may straddle the two.
        if (i % 2 == 0) {
            ++line;
            items.AddSterilizerLine(line);
        }
        DisinfectionItem* machine = DisinMachines[i].Get();
        if (!machine) continue;
        // A machine beyond the table's rows is not set up, and its ports join no line.
        if (i >= rows.size()) {
            engine::log::Error("No machine row for machine " + std::to_string(i));
            continue;
        }
        const DisinItem& row = rows[i];
        machine->InitItem(&row, this, line);
        if (row.DisinID == DisinData::kSecondAreaMachine) {
            stations::Show(rightBtn, row.isUnlock());
            stations::Show(leftBtn, row.isUnlock());
        }
        for (const auto& portRef : machine->Sterilizers) {
            SterilizerItem* port = portRef.Get();
            if (!port) continue;
            port->LineNum = line;
            // Read before the port is added: if the line's first machine gave 3 ports, the second
            // machine's first port gets Index 3.
            port->Index = static_cast<int>(items.SterilizerDic().at(line).size());
            port->MultiplyNum = row.MultiplyNum;
            items.AddSterilizer(line, engine::Ref<SterilizerItem>(port));
        }
    }
}

void DisinMachine::MoveDisinMachine(int type) {
    stations::TweenLocalMoveX(GetTransform(), type == 0 ? -10.0f : 0.0f, 0.5f);
    // Only the first slide goes on to set the flag and end the prompt.
    if (GameData::UnlockDisin2()) return;
    GameData::SetUnlockDisin2(true);
    stations::StopAttention(rightBtn.Get());
    stations::CloseGuideWindow(true);
    if (rightBtn) rightBtn->GetTransform()->SetLocalScale(localScale);
}

void DisinMachine::OpenEffect(int LineNum) {
    // Line numbers start at 1 and effects at 0; a line with no effect is ignored.
    const int i = LineNum - 1;
    if (i < 0 || i >= static_cast<int>(DisinEffect.size())) return;
    if (engine::GameObject* effect = DisinEffect[i].Get(); effect && !effect->ActiveSelf())
        effect->SetActive(true);
}
