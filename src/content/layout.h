#pragma once
// Where everything of the play scene stands, for the portrait 1080 x 2340 reference screen. World units;
// +x right, +y up, +z away from the cameras. The three stations sit 40 units apart along x so that each
// camera sees its own station only; every camera looks along +z and down.
//
// These are the scene's authored places. The play scene then stands the whole of it turned half round the
// vertical axis through the origin, cameras and light included (play_scene.cpp says why), so the pictures
// are the ones these numbers describe. The rails' roots stay at the world origin: a rail scrolls by turning
// a pointer movement into a world x and writing it as the local x of its basket container.
#include <glm/glm.hpp>

namespace content::layout {

// ---- cameras. The authored field of view; CameraManager widens it on screens taller than 9:16 and shows
// wider screens in a 9:16 column. Each station is framed for that column: whole, between the main window's
// bars, with nothing of the next station in sight; a taller screen adds room above and below.
inline constexpr float kFieldOfView = 40.0f;
// Far enough back for three rows of washers above the rail.
inline constexpr glm::vec3 kWashCameraPos{-1.1f, 6.4f, -13.7f};
inline constexpr glm::vec3 kWashCameraLook{-1.1f, 1.3f, 4.0f};
// High over the ports, so that the room's arrows on the wall above them stand inside the column too.
inline constexpr glm::vec3 kDisinCameraPos{40.0f, 14.1f, -6.8f};
inline constexpr glm::vec3 kDisinCameraLook{40.0f, 0.6f, 4.2f};
inline constexpr glm::vec3 kCabinetCameraPos{-40.0f, 3.4f, -12.3f};
inline constexpr glm::vec3 kCabinetCameraLook{-40.0f, 1.8f, 4.0f};

// ---- rails: the resting world position of each basket container (slot 0), and the boards under them.
inline constexpr glm::vec3 kWashBaskets{-2.35f, -1.7f, 0.5f};
inline constexpr glm::vec3 kDisinBaskets{38.75f, -0.2f, 0.3f};
inline constexpr glm::vec3 kCabinetBaskets{-41.25f, -1.3f, 1.0f};
inline constexpr float kBoardLength = 9.0f;  // along x, from a little left of slot 0
inline constexpr float kBoardDepth = 1.5f;

// ---- the basket template, in its own frame (the rail turns it a quarter so its length runs along x).
inline constexpr float kBasketLength = 2.0f;  // local z
inline constexpr float kBasketDepth = 1.3f;   // local x, towards the camera once on a rail
inline constexpr float kBasketHeight = 0.55f;
inline constexpr int kPilePieces = 10;  // children of each of a pile's four displays

// ---- wash area: the dishwasher row's node takes its pose from GameData::GetWashersPos. Inside it, washer
// places fill the grid cells of station_layout::kWasherCells, spaced so:
inline constexpr float kWasherColumn = 1.47f;  // local x between columns; column 1 is at 0
inline constexpr float kWasherRow = 2.0f;      // local y between rows; row 0 is at -kWasherRow / 2
inline constexpr glm::vec3 kWasherSize{1.3f, 1.8f, 1.2f};
// Where washed loads fly: under the main window's disinfection button.
inline constexpr glm::vec3 kDisinBtn{0.6f, -3.0f, 0.0f};

// ---- disinfection area (its station node; the machines' node moves between x 0 and -10 inside it).
inline constexpr glm::vec3 kDisinStation{40.0f, 0.0f, 0.0f};
inline constexpr float kSecondHalf = 10.0f;
inline constexpr float kMachineWidth = 2.6f;
inline constexpr float kMachineGap = 0.1f;
inline constexpr float kPortSpacing = 0.62f;  // between the station_layout::kPortsPerMachine ports
// Line 1 of each half in front, line 2 behind it and higher (x, top height, z of the machines).
inline constexpr glm::vec2 kLineFront{1.0f, 3.0f};  // top y, z
inline constexpr glm::vec2 kLineBack{2.2f, 5.6f};

// ---- cabinet (its station node), drawers in two columns of four.
inline constexpr glm::vec3 kCabinetStation{-40.0f, 0.0f, 0.0f};
inline constexpr float kDrawerWidth = 2.5f;
inline constexpr float kDrawerHeight = 1.3f;
inline constexpr float kDrawerDepth = 1.8f;
inline constexpr float kDrawerColumn = 2.6f;
inline constexpr float kDrawerRow = 1.45f;
inline constexpr float kDrawerBottom = 1.0f;   // centre height of the lowest row
inline constexpr float kCabinetFront = 4.0f;   // z of the drawer fronts
inline constexpr float kFillBarWidth = 2.21f;  // the fill bar's full width

}  // namespace content::layout
