#pragma once
// The play state of one play scene, with its one owner: the rails as ordered lists and their selections, the
// stations the routing reaches, the load counts, the station in view, the disinfection gesture, the arrival
// and breakdown switches and their timers. Every change goes through an operation here, which keeps the
// lists, selections and counts in agreement; stations, baskets and windows read the rest through the
// read-only views, which keep the names the game's design gives them.
//
// A change the player sees is one Step: every store value it sets, and the cabinet's save record when the
// step touched the cabinet, reach the preference store in one transaction, the save file after it (see
// ConfigerManager::SaveGame). A kill then leaves the state before the step or after it, never between.
//
// The content creates one per play scene and hands it to the driver (GameManager::play), the cameras, the
// rails and the stations as it builds them. Entries are checked handles: a basket or station destroyed with
// its scene reads as absent. The stations sit above play: their classes are only declared here, and the
// routing reaches them through play/station_roles.h.
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/object.h"
#include "platform/prefs.h"
#include "tables/game_types.h"
#include "ui/station_view.h"

namespace engine {
class GameObject;
}
class BasketItem;
class DishwasherItem;
class GameManager;
class ISterilizerPort;
class SterilizerItem;
class TablewareItem;

class PlayState : public std::enable_shared_from_this<PlayState> {
public:
    // The cabinet rail's slots: hundreds of pieces waiting, many times what the drawers take at once. The
    // bound holds in play and in the restore alike, so that a saved rail always comes back whole.
    static constexpr size_t kCabinetRailSlots = 100;

    using Rail = std::vector<engine::Ref<BasketItem>>;
    using Ports = std::map<int, std::vector<engine::Ref<SterilizerItem>>>;

    // ---- one step of play, one transaction of the store
    // While the outermost Step lives, store values wait in memory; when it ends, the cabinet's record is
    // written if the step changed the cabinet (NoteCabinetChanged), and everything reaches the store
    // together. Steps nest: only the outermost one writes.
    class Step {
    public:
        explicit Step(PlayState& play) : Step(&play) {}
        // Without a state (a station built outside a play scene) the step is only the store's transaction.
        explicit Step(PlayState* play);
        ~Step();
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        PlayState* m_play;
        std::optional<engine::PreferenceStore::Batch> m_batch;  // absent without an engine (unit tests)
    };
    // The current step must also write the cabinet's record (a piece joined or left it, a drawer changed).
    // Outside a step the record is written at once.
    void NoteCabinetChanged();

    // ---- the scene it belongs to (its driver holds the scene's references)
    void AttachScene(GameManager* scene);
    GameManager* Scene() const;

    // ---- read-only views
    const std::vector<engine::Ref<DishwasherItem>>& WasherItems() const { return m_washers; }  // table order
    const Ports& SterilizerDic() const { return m_ports; }  // line -> ports in index order
    const std::vector<engine::Ref<SterilizerItem>>& UnlockSterilizer() const { return m_unlockedPorts; }
    const Rail& BasketItems() const { return m_baskets; }  // every wash and disinfection basket in play
    const Rail& WashBasket() const { return m_wash; }      // the wash rail in slot order, locked ones too
    const Rail& DisinBasket() const { return m_disin; }
    const Rail& CabinetBasket() const { return m_cabinet; }
    BasketItem* m_WashSelectBasket() const;    // the one a dishwasher takes when tapped
    BasketItem* m_DisinSelectBasket() const;   // the one the sterilizers take pieces from
    BasketItem* m_CabintSelectBasket() const;  // the one the drawer slots take pieces from
    // The rail of a station and its selection, by the station's row; an empty rail and none for None.
    const Rail& RailOf(StationView view) const;
    BasketItem* SelectedOf(StationView view) const;
    int pupBasketNum() const { return m_pup; }    // baskets in play whose load needs a purple washer
    int grayBasketNum() const { return m_gray; }  // the same for the gray washer

    StationView View() const { return m_view; }  // the station in view
    int InterfaceNum() const { return static_cast<int>(m_view); }
    int DisinType() const { return static_cast<int>(m_gesture); }  // 0 none, 1 filling ports, 2 collecting
    bool CreatBasket() const { return m_creatBasket; }             // basket arrival allowed
    bool NoMalfunction() const { return m_noMalfunction; }         // no dishwasher breakdown pending
    int BrokenCount() const { return m_brokenCount; }              // sterilizer breakdowns armed or running
    int OnBrokenNum() const { return m_onBrokenNum; }              // sterilizer breakdowns running
    float time() const { return m_time; }                          // seconds counted towards the next basket
    float malfunctionTime() const { return m_malfunctionTime; }
    float accidentTime() const { return m_accidentTime; }
    float rate() const {
        return m_rate;
    }  // numerator of the basket interval, recomputed every counting frame

    // ---- the driver's clock
    // One frame of the basket-arrival timer and the two breakdown timers.
    void Advance(float dt);
    // `progress` (a shortcut's) and one experience point; raises the level and runs its event when the
    // threshold is reached, all in one step. True when the level rose.
    bool LevelUp(float progress = 0.0f);

    // ---- the view and the gestures
    void SetView(StationView view);  // the cameras' switch only
    // The disinfection gesture of a press: taken when none runs or it is the same; false otherwise.
    bool TakeGesture(DisinGesture gesture);
    void EndGesture();
    void PauseArrivals();   // a basket is being handed to a dishwasher
    void ResumeArrivals();  // its load is in
    void WasherRepaired();
    // A sterilizer port armed to break down (the driver's timer draws it), a breakdown that breaks out, and
    // one repaired.
    void ArmPort(ISterilizerPort& port);
    void SterilizerBrokeDown();
    void SterilizerRepaired();

    // ---- the stations the routing reaches, registered as the scene builds them
    void AddWasher(engine::Ref<DishwasherItem> washer);
    void ClearSterilizerLines();
    void AddSterilizerLine(int line);
    void AddSterilizer(int line, engine::Ref<SterilizerItem> port);
    void UnlockPort(engine::Ref<SterilizerItem> port);

    // ---- the rails
    // A new wash basket at the end of the wash rail (the opening layout, a level event, a release).
    void AppendWashBasket(BasketItem* basket);
    // The basket's load counts towards the colour its washer needs; the wash takes it off again.
    void CountLoad(WasherColor color);
    void UncountLoad(WasherColor color);
    // Makes basketItem the selection of the rail in view; the previous one loses its selected look. The
    // caller gives basketItem its look.
    void SelectBasket(BasketItem* basketItem);
    // The first wash basket becomes the selection, when it is for sale no longer.
    void SelectFirstWashBasket();
    // basket becomes the wash selection when there is none (a basket just bought).
    void SelectWashBasketIfNone(BasketItem* basket);
    // One new unlocked basket with a random load arrives on the wash rail, before the locked ones.
    void SetBasketToWash(engine::GameObject* parent);
    // Takes the selected wash basket off the rail into basketOnWash (left unchanged when none is selected),
    // closes the gap and re-chooses the selection. Pauses arrivals.
    void SetBasketToDisin(engine::Ref<BasketItem>& basketOnWash);
    // A washed basket joins the end of the disinfection rail (and the baskets in play, if not there yet).
    void AddDisinBasket(BasketItem* basket);
    // An emptied disinfection basket leaves play; the rail closes up and selects its first basket.
    void RemoveDisinBasket(BasketItem* basket);
    // An emptied cabinet basket leaves the rail, which closes up.
    void RemoveCabinetBasket(BasketItem* basket);
    // Lay out a rail at once and select its first basket (the view switched to it).
    void SetDisinBasketPos();
    void SetCabinetBasketPos();
    // One disinfected piece joins an open cabinet basket of the same clean kind and look, or a new one.
    // False (nothing changed) when it needs a new basket and the cabinet rail is full.
    bool SetBasketToCabinet(const TablewareItem* itemData, TablewareType wareType);
    // Whether SetBasketToCabinet would take that piece now (a basket of its kind with room, or a free slot).
    bool CabinetTakes(const TablewareItem* itemData, TablewareType wareType) const;
    // Pieces the full rail cannot take now are not lost: they wait outside the rail (state/cabinet_waiting.h)
    // and TakeWaitingPieces brings them on, first in line, when a basket has left it and at start-up.
    void KeepForCabinet(const TablewareItem& itemData, TablewareType wareType, int count);
    // As many waiting pieces as the rail takes now join it, in one step with the shortened waiting list;
    // nothing happens while none wait.
    void TakeWaitingPieces();
    // A collected piece: its reward, and its place on the cabinet rail (or in the waiting line) once the
    // cabinet is open, in one step.
    void CollectPiece(const TablewareItem* itemData, TablewareType wareType, int reward);
    // The first cabinet basket of that kind becomes the selection (absent when there is none).
    void SelectCabintBasket(Tableware m_type);
    // A run of itemNum neighbouring free ports on line lineNum that contains port index, grown first towards
    // higher indices; starts the selected disinfection basket's piece on all of them and returns the
    // lowest port's object. nullptr (nothing changed) without such a run.
    engine::GameObject* GetSterilizerList(int lineNum, int index, int itemNum);
    // Breakdown victims, drawn among the eligible ones only; nothing happens (false) when there is none. A
    // broken washer holds the washer timer (NoMalfunction) until its repair.
    bool SetMalfunction();
    bool SetDisinMalfunction();
    // Copies the drawers and the cabinet rail into the save record (ConfigerManager's PlayerData); leaves
    // the record as loaded while the cabinet has not yet been filled from it.
    void SetPlayerData();
    // SetPlayerData, then the save file is rewritten (ConfigerManager::SaveGame).
    void SaveCabinet();

private:
    // The cabinet basket that a piece of that kind and look joins, or nullptr when it needs a new one.
    BasketItem* OpenCabinetBasket(const TablewareItem& itemData, TablewareType wareType) const;
    void LayOutAndSelectFirst(Rail& rail, engine::Ref<BasketItem>& selection);
    engine::Ref<BasketItem>* SelectionOf(StationView view);

    engine::Ref<GameManager> m_scene;
    std::vector<engine::Ref<DishwasherItem>> m_washers;
    Ports m_ports;
    std::vector<engine::Ref<SterilizerItem>> m_unlockedPorts;
    Rail m_baskets, m_wash, m_disin, m_cabinet;
    engine::Ref<BasketItem> m_washSelection, m_disinSelection, m_cabinetSelection;
    int m_pup = 0;
    int m_gray = 0;

    StationView m_view = StationView::None;
    DisinGesture m_gesture = DisinGesture::None;
    bool m_creatBasket = true;
    bool m_noMalfunction = true;
    int m_brokenCount = 0;
    int m_onBrokenNum = 0;
    float m_time = 0.0f;
    float m_malfunctionTime = 0.0f;
    float m_accidentTime = 0.0f;
    float m_rate = 1.0f;

    int m_steps = 0;              // Steps open
    bool m_cabinetDirty = false;  // the open step must write the cabinet's record
};

// The scene driver of a station's state, or nullptr without one.
inline GameManager* SceneOf(const std::shared_ptr<PlayState>& play) {
    return play ? play->Scene() : nullptr;
}
