// What the engine hands a backend to draw: the order of the interface's quads and texts, which canvases
// take part, and which meshes survive culling, read from the draw list without a window.
#include "platform/draw_list.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/draw_list_builder.h"
#include "platform/graphic.h"
#include "platform/material.h"
#include "platform/mesh.h"
#include "platform/render.h"
#include "platform/texture.h"
#include "platform/ui.h"
#include "support/engine_fixture.h"

namespace {

using engine::DrawCommand;
using engine::DrawList;
using engine::GameObject;
using engine::RectTransform;

class DrawListTest : public testing_support::EngineFixture {
protected:
    const DrawList& Build() {
        Frames(1);
        m_builder.Build(Engine(), {1080, 2340}, m_list);
        return m_list;
    }
    // The kinds of the commands of view `index`, in order.
    std::vector<DrawCommand::Kind> Kinds(size_t index) const {
        std::vector<DrawCommand::Kind> kinds;
        const engine::DrawCamera& view = m_list.cameras.at(index);
        for (uint32_t c = view.firstCommand; c < view.firstCommand + view.commandCount; ++c)
            kinds.push_back(m_list.commands[c].kind);
        return kinds;
    }

    engine::DrawListBuilder m_builder;
    DrawList m_list;
};

// ------------------------------------------------------------------------------------------ interface

class DrawListUiTest : public DrawListTest {
protected:
    GameObject* CanvasObject(const std::string& name, int sortingOrder) {
        GameObject* go = World().CreateObject(name);
        go->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
        go->AddComponent<engine::CanvasScaler>();
        go->AddComponent<RectTransform>();
        return go;
    }
    // An image told apart by its red channel.
    GameObject* Swatch(GameObject* parent, const std::string& name, float red) {
        GameObject* go = parent->AddChild(name);
        go->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {100, 100});
        go->AddComponent<engine::Image>()->color = glm::vec4(red, 0.0f, 0.0f, 1.0f);
        return go;
    }
    std::vector<float> Reds() const {
        std::vector<float> reds;
        for (const engine::DrawQuad& q : m_list.quads)
            reds.push_back(q.color.r);
        return reds;
    }
};

TEST_F(DrawListUiTest, QuadsFollowTheCanvasOrderThenTheHierarchyAndHiddenCanvasesAreLeftOut) {
    // Made in an order unlike the draw order, so the list cannot just follow creation.
    GameObject* top = CanvasObject("Top", 5);
    Swatch(top, "TopSwatch", 0.9f);
    GameObject* main = CanvasObject("Main", 0);
    GameObject* back = Swatch(main, "Back", 0.1f);
    Swatch(back, "BackChild", 0.2f);
    Swatch(main, "Front", 0.3f);
    GameObject* off = CanvasObject("Off", 9);
    Swatch(off, "OffSwatch", 0.5f);
    off->GetComponent<engine::Canvas>()->SetEnabled(false);
    GameObject* gone = CanvasObject("Gone", 7);
    Swatch(gone, "GoneSwatch", 0.6f);
    gone->SetActive(false);
    GameObject* hiddenImage = Swatch(main, "HiddenImage", 0.7f);
    hiddenImage->SetActive(false);

    Build();
    ASSERT_EQ(m_list.cameras.size(), 1u);  // no camera in the world: the interface alone
    EXPECT_FALSE(m_list.cameras[0].depthTest);
    EXPECT_EQ(m_list.cameras[0].viewport, glm::ivec4(0, 0, 1080, 2340));
    EXPECT_EQ(Reds(), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.9f}));
    // Quads next to each other go in one command: a backend draws a run at once.
    EXPECT_EQ(Kinds(0), std::vector<DrawCommand::Kind>{DrawCommand::Kind::Quads});
}

TEST_F(DrawListUiTest, TextRunsStandBetweenTheImagesTheyAreDrawnBetween) {
    GameObject* main = CanvasObject("Main", 0);
    Swatch(main, "Back", 0.1f);
    GameObject* label = main->AddChild("Label");
    label->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {600, 120});
    auto* text = label->AddComponent<engine::Text>();
    text->text = "Wash";
    text->fontSize = 60;
    Swatch(main, "Front", 0.3f);

    Build();
    using K = DrawCommand::Kind;
    EXPECT_EQ(Kinds(0), (std::vector<K>{K::Quads, K::Text, K::Quads}));
    ASSERT_EQ(m_list.texts.size(), 1u);
    // "Wash": four glyphs, each inside the label's place on screen.
    EXPECT_EQ(m_list.texts[0].glyphCount, 4u);
    ASSERT_NE(m_list.atlas, nullptr);

    text->text.clear();
    Build();
    EXPECT_EQ(Kinds(0), (std::vector<K>{K::Quads}));  // an empty text leaves no run, and the images join
}

// ------------------------------------------------------------------------------------------ 3D scene

class DrawListSceneTest : public DrawListTest {
protected:
    void SetUp() override {
        DrawListTest::SetUp();
        GameObject* eye = World().CreateObject("Eye");
        eye->SetTag("MainCamera");
        eye->GetTransform()->SetPosition({0, 0, -10});
        eye->AddComponent<engine::Camera>();
    }
    GameObject* Box(const std::string& name, glm::vec3 position, glm::vec4 color = glm::vec4(1.0f)) {
        GameObject* go = World().CreateObject(name);
        go->GetTransform()->SetPosition(position);
        go->AddComponent<engine::MeshRenderer>(engine::meshes::Box({1, 1, 1}),
                                               std::make_shared<engine::Material>("lit", color));
        return go;
    }
};

TEST_F(DrawListSceneTest, MeshesOutsideTheViewAreCulledAndTheRestDrawOpaqueNearFirstThenSeeThrough) {
    struct Case {
        const char* name;
        glm::vec3 position;
        bool drawn;
    };
    const Case cases[] = {
        {"far ahead", {0, 0, 20}, true},
        {"near ahead", {0, 0, 0}, true},
        {"behind the eye", {0, 0, -20}, false},
        {"far to the right", {200, 0, 0}, false},
        {"high above", {0, 300, 5}, false},
        {"beyond the far plane", {0, 0, 5000}, false},
        // The screen is 2.7 units wide each side of the axis at this depth.
        {"at the edge, its corner in view", {3.0f, 0, 0}, true},
    };
    int expectCulled = 0;
    for (const Case& c : cases) {
        Box(c.name, c.position);
        expectCulled += !c.drawn;
    }
    Box("glass", {0, 0, 10}, glm::vec4(1, 1, 1, 0.5f));
    Box("switched off", {0, 0, 5})->SetActive(false);

    Build();
    ASSERT_EQ(m_list.cameras.size(), 1u);  // nothing on a canvas: the scene alone
    EXPECT_TRUE(m_list.cameras[0].depthTest);
    EXPECT_EQ(m_list.stats.culled, expectCulled);
    std::vector<float> depths;
    std::vector<bool> transparent;
    for (const engine::DrawMesh& m : m_list.meshes) {
        depths.push_back(m.model[3].z);
        transparent.push_back(m.transparent);
    }
    // The opaque ones front to back (the two at z 0 by hierarchy), then the glass.
    EXPECT_EQ(depths, (std::vector<float>{0.0f, 0.0f, 20.0f, 10.0f}));
    EXPECT_EQ(transparent, (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(m_list.meshes[1].model[3].x, 3.0f);
}

// The renderer reads no material: each mesh carries what its material says, read as the list is built, and
// a value changed between two frames reaches the next list.
TEST_F(DrawListSceneTest, AMeshCarriesItsMaterialsValuesAsPlainFields) {
    auto tiles = std::make_shared<engine::Texture>();
    tiles->name = "tiles";
    struct Case {
        const char* name;
        const char* shader;
        std::function<void(engine::Material&)> set;
        std::function<void(const engine::DrawMesh&)> check;
    };
    const Case cases[] = {
        {"lit, defaults", "lit", [](engine::Material&) {},
         [](const engine::DrawMesh& m) {
             EXPECT_TRUE(m.lit);
             EXPECT_TRUE(m.cull);
             EXPECT_EQ(m.texture, 0u);
             EXPECT_EQ(m.outline, 0.0f);
             EXPECT_EQ(m.outlineColor, glm::vec4(0, 0, 0, 1));
         }},
        {"unlit", "unlit", [](engine::Material&) {}, [](const engine::DrawMesh& m) { EXPECT_FALSE(m.lit); }},
        {"guide mask", "mask", [](engine::Material&) {},
         [](const engine::DrawMesh& m) { EXPECT_FALSE(m.lit); }},
        {"both sides", "lit", [](engine::Material& m) { m.SetFloat("_Cull", 0.0f); },
         [](const engine::DrawMesh& m) { EXPECT_FALSE(m.cull); }},
        {"outlined", "outline",
         [](engine::Material& m) {
             m.SetFloat("_Outline", 0.04f);
             m.SetColor("_OutlineColor", {0.2f, 0.3f, 0.4f, 1.0f});
         },
         [](const engine::DrawMesh& m) {
             EXPECT_FLOAT_EQ(m.outline, 0.04f);
             EXPECT_EQ(m.outlineColor, glm::vec4(0.2f, 0.3f, 0.4f, 1.0f));
         }},
        {"textured", "lit", [&](engine::Material& m) { m.SetMainTexture(tiles); },
         [&](const engine::DrawMesh& m) {
             ASSERT_LT(m.texture, m_list.textures.size());
             EXPECT_EQ(m_list.textures[m.texture], tiles);
         }},
    };
    std::vector<std::shared_ptr<engine::Material>> materials;
    for (const Case& c : cases) {
        auto material = std::make_shared<engine::Material>(c.shader, glm::vec4(0.5f, 0.6f, 0.7f, 1.0f));
        c.set(*material);
        materials.push_back(material);
        World().CreateObject(c.name)->AddComponent<engine::MeshRenderer>(engine::meshes::Box({1, 1, 1}),
                                                                         material);
    }
    Build();
    ASSERT_EQ(m_list.meshes.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const engine::DrawMesh* drawn = nullptr;
        for (const engine::DrawMesh& m : m_list.meshes)
            if (m.material == materials[i].get()) drawn = &m;
        ASSERT_NE(drawn, nullptr) << cases[i].name;
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(drawn->color, glm::vec4(0.5f, 0.6f, 0.7f, 1.0f));
        cases[i].check(*drawn);
    }

    materials[0]->SetColor("_Color", {0.1f, 0.2f, 0.3f, 1.0f});
    Build();
    for (const engine::DrawMesh& m : m_list.meshes) {
        if (m.material == materials[0].get()) {
            EXPECT_EQ(m.color, glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
        }
    }
}

// Each mesh keeps the sphere it is culled by from one list to the next: whatever it was worked out from
// (the pose, the parent's pose, the outline, the mesh) brings a box just out of view into it.
TEST_F(DrawListSceneTest, ABoxJustOutOfViewComesIntoItWithWhateverItsSphereWasMadeFrom) {
    struct Case {
        const char* name;
        std::function<void(GameObject& box)> change;
    };
    const std::vector<Case> cases = {
        {"moved",
         [](GameObject& box) {
             box.GetTransform()->SetPosition({3.0f, 0, 0});
         }},
        {"its parent moved",
         [&](GameObject& box) {
             GameObject* holder = World().CreateObject("Holder");
             box.GetTransform()->SetParent(holder->GetTransform());
             Build();
             holder->GetTransform()->SetLocalPosition({-1.0f, 0, 0});
         }},
        {"an outline that reaches into the view",
         [](GameObject& box) {
             box.GetComponent<engine::MeshRenderer>()->GetMaterial()->SetFloat("_Outline", 2.0f);
         }},
        {"a bigger mesh",
         [](GameObject& box) {
             engine::Mesh& mesh = *box.GetComponent<engine::MeshRenderer>()->mesh;
             for (glm::vec3& p : mesh.positions)
                 p *= 4.0f;
             mesh.Touch();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* box = Box(c.name, {4.5f, 0, 0});  // the view ends 2.7 units from the axis here
        Build();
        ASSERT_EQ(m_list.stats.culled, 1);
        c.change(*box);
        Build();
        EXPECT_EQ(m_list.stats.culled, 0);
        World().Destroy(box);
        Frames(1);
    }
}

TEST_F(DrawListSceneTest, TheListIsRefilledInPlaceFromFrameToFrame) {
    for (int i = 0; i < 40; ++i)
        Box("box" + std::to_string(i), {static_cast<float>(i % 8) - 4.0f, 0, static_cast<float>(i)});
    Build();
    const size_t meshes = m_list.meshes.size();
    const engine::DrawMesh* storage = m_list.meshes.data();
    Build();
    EXPECT_EQ(m_list.meshes.size(), meshes);
    EXPECT_EQ(m_list.meshes.data(), storage);  // the same buffer: a steady frame grows nothing
    EXPECT_EQ(m_list.textures.size(), 1u);     // only the white texel
}

}  // namespace
