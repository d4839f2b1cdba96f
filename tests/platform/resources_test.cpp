/*
 * Pins down a store that finds resources by a kind and a path without extension. Text comes from
 * .txt files under the root or from RegisterText, while templates, sprites and clips are
 * registered in code here. Results are kept, misses included, so a file that changes or appears
 * later is not noticed. Load returns the same pointers as the typed loaders, and LoadAsync
 * delivers through a callback on a later Update. A path that would leave the root gives null and
 * an error in the log.
 */
#include "platform/resources.h"

#include <fstream>

#include <gtest/gtest.h>

#include "services_test_util.h"

namespace fs = std::filesystem;
using engine::GameObject;
using engine::ResourceKind;
using engine::ResourceStore;
using services_test::TempDir;

namespace {

// Makes the parent folders first, since ofstream does not. The stream is a temporary that closes
// at the end of its statement, so the file is complete before a store reads it. Binary mode keeps
// line ends as given.
void WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A store over a temporary resources folder, inside an engine so refusals can be read from the log.
class Resources : public services_test::EngineTest {
protected:
    // Must stay above the store: members are built in this order and the store needs the path, and
    // they are destroyed in reverse, so the folder outlives the store.
    TempDir dir;
    ResourceStore store{dir.Path()};
};

}  // namespace

TEST_F(Resources, TextIsLoadedOnceAndAMissIsRemembered) {
    WriteText(dir.Path() / "Tables" / "LevelData.txt", "Level,Experience\n1,10\n");
    const engine::TextAsset* level = store.LoadText("Tables/LevelData");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->name, "LevelData");
    EXPECT_EQ(level->text, "Level,Experience\n1,10\n");

    WriteText(dir.Path() / "Tables" / "LevelData.txt", "changed");
    EXPECT_EQ(store.LoadText("Tables/LevelData"), level) << "cached for the run";
    EXPECT_EQ(level->text, "Level,Experience\n1,10\n");

    // This first miss has to come before the file is written; it is what the store then remembers.
    EXPECT_EQ(store.LoadText("Tables/GuideData"), nullptr);
    WriteText(dir.Path() / "Tables" / "GuideData.txt", "late");
    EXPECT_EQ(store.LoadText("Tables/GuideData"), nullptr) << "the miss is cached too";
    EXPECT_EQ(store.LoadText("Tables/LevelData.txt"), nullptr) << "paths name resources without extension";
    // Three misses so far and no error line: a missing resource is an ordinary answer, unlike a
    // refused path.
    EXPECT_TRUE(Log().Errors().empty());

    // Registering replaces the remembered miss, which writing the file did not do.
    store.RegisterText("Tables/GuideData", "made in code");
    ASSERT_NE(store.LoadText("Tables/GuideData"), nullptr);
    EXPECT_EQ(store.LoadText("Tables/GuideData")->text, "made in code");
}

TEST_F(Resources, PathsThatLeaveTheRootAreRefusedWithAnError) {
    WriteText(dir.Path() / "inside.txt", "fine");
    // A real file just beside the root: for a root named x it is x-outside.txt, reached as
    // ../x-outside. Because it exists, a null below means the path was refused and not merely that
    // nothing was found.
    WriteText(dir.Path().parent_path() / (dir.Path().filename().string() + "-outside.txt"), "secret");
    const std::string outside = "../" + dir.Path().filename().string() + "-outside";
    // "a/../../x" climbs out only on its second step, and "Tables/.." ends at the root itself, so
    // a path can be refused for a ".." part even when it does not get outside.
    const std::string refused[] = {"", outside, "/etc/passwd", "a/../../x", "..", "a\\b", "Tables/.."};
    for (const std::string& path : refused) {
        // Cleared for each path, so the error found below cannot be left over from the one before.
        Log().Clear();
        EXPECT_EQ(store.LoadText(path), nullptr) << path;
        EXPECT_EQ(store.Load(path, ResourceKind::Template), nullptr) << path;
        EXPECT_TRUE(Log().ContainsError("Resource path refused: " + path)) << path;
    }
    // The file lies outside the temporary folder, so TempDir's destructor would leave it behind.
    fs::remove(dir.Path().parent_path() / (dir.Path().filename().string() + "-outside.txt"));

    Log().Clear();
    EXPECT_NE(store.LoadText("inside"), nullptr);
    // A leading "./" is accepted, and dots within a name are not a ".." part; that path is looked
    // up and missed with no refusal logged.
    EXPECT_NE(store.LoadText("./inside"), nullptr);
    EXPECT_EQ(store.LoadText("dots..in..name"), nullptr) << "a plain miss";
    EXPECT_FALSE(Log().Contains("refused"));
}

TEST_F(Resources, LoadAllTemplatesListsTheFolderInRegistrationOrder) {
    store.RegisterTemplate("SpawnItem/Plate", GameObject::Make("Plate"));
    store.RegisterTemplate("SpawnItem/Basket", GameObject::Make("Basket"));
    store.RegisterTemplate("SpawnItem/Effects/Coin", GameObject::Make("Coin"));
    store.RegisterTemplate("SpawnItemOther/Cup", GameObject::Make("Cup"));
    store.RegisterTemplate("Windows/MainWindow", GameObject::Make("MainWindow"));
    store.RegisterTemplate("SpawnItem/Bowl", GameObject::Make("Bowl"));
    store.RegisterTemplate("SpawnItem/Plate", GameObject::Make("Plate2"));  // replaces, keeps its place

    auto names = [](const std::vector<const GameObject*>& list) {
        std::vector<std::string> out;
        for (const GameObject* go : list)
            out.push_back(go->Name());
        return out;
    };
    // Coin lies one folder deeper and Cup's folder only begins with the same letters, so neither
    // is listed. Plate was registered twice: the later object is returned, in the first one's
    // place ahead of Basket. A trailing slash changes nothing.
    EXPECT_EQ(names(store.LoadAllTemplates("SpawnItem")),
              (std::vector<std::string>{"Plate2", "Basket", "Bowl"}));
    EXPECT_EQ(names(store.LoadAllTemplates("SpawnItem/")),
              (std::vector<std::string>{"Plate2", "Basket", "Bowl"}));
    EXPECT_EQ(names(store.LoadAllTemplates("SpawnItem/Effects")), (std::vector<std::string>{"Coin"}));
    EXPECT_TRUE(store.LoadAllTemplates("Nothing").empty());

    ASSERT_NE(store.LoadTemplate("Windows/MainWindow"), nullptr);
    EXPECT_EQ(store.LoadTemplate("Windows/MainWindow")->Name(), "MainWindow");
    EXPECT_EQ(store.LoadTemplate("Windows/Missing"), nullptr);
}

TEST_F(Resources, TypeErasedLoadReturnsTheRegisteredResource) {
    auto sprite = std::make_shared<engine::Sprite>();
    auto clip = std::make_shared<engine::AudioClip>();
    store.RegisterSprite("UI/Coin", sprite);
    store.RegisterClip("Sound/DisinFinish", clip);
    store.RegisterTemplate("SpawnItem/Plate", GameObject::Make("Plate"));
    store.RegisterText("Tables/WasherData", "rows");

    // The untyped pointer is the registered object itself, not a copy, which is what makes the
    // cast back to its type valid.
    EXPECT_EQ(store.Load("UI/Coin", ResourceKind::Sprite), sprite.get());
    EXPECT_EQ(store.Load("Sound/DisinFinish", ResourceKind::Clip), clip.get());
    EXPECT_EQ(store.Load("SpawnItem/Plate", ResourceKind::Template), store.LoadTemplate("SpawnItem/Plate"));
    EXPECT_EQ(store.Load("Tables/WasherData", ResourceKind::Text), store.LoadText("Tables/WasherData"));
    // The same path under another kind is a miss.
    EXPECT_EQ(store.Load("UI/Coin", ResourceKind::Clip), nullptr);
    // The kind is part of the lookup, so a clip is never handed out as a sprite through the
    // untyped pointer.
    EXPECT_EQ(store.Load("Sound/DisinFinish", ResourceKind::Sprite), nullptr);
}

TEST_F(Resources, AsyncLoadCompletesOnTheNextUpdate) {
    store.RegisterText("Tables/LevelData", "rows");
    std::vector<std::string> done;
    // The callback gets an untyped pointer, null on a miss, and must cast it to the type that
    // belongs to the kind it asked for.
    store.LoadAsync("Tables/LevelData", ResourceKind::Text, [&](const void* resource) {
        done.push_back(resource ? static_cast<const engine::TextAsset*>(resource)->text : "null");
        // A load started from a completion waits for a later frame too.
        store.LoadAsync("Tables/Missing", ResourceKind::Text,
                        [&](const void* missing) { done.push_back(missing ? "found" : "null"); });
    });
    EXPECT_TRUE(done.empty()) << "never at once";
    // Delivers "rows", and the callback queues a second load while Update is still running. That
    // one is left for the next Update, which adds "null"; the third finds nothing to do, so each
    // callback runs once.
    store.Update();
    EXPECT_EQ(done, (std::vector<std::string>{"rows"}));
    store.Update();
    EXPECT_EQ(done, (std::vector<std::string>{"rows", "null"}));
    store.Update();
    EXPECT_EQ(done.size(), 2u);
}

TEST_F(Resources, AsyncLoadThroughTheEngineFrame) {
    // The engine's own store, not the fixture's. No Update is called by hand: RunFrame has to do
    // it.
    engine::ResourceStore& resources = TheEngine().Resources();
    resources.RegisterText("Tables/CabinetData", "rows");
    bool loaded = false;
    resources.LoadAsync("Tables/CabinetData", ResourceKind::Text,
                        [&](const void* r) { loaded = r != nullptr; });
    EXPECT_FALSE(loaded);
    TheEngine().RunFrame(1.0f / 60.0f, {});
    EXPECT_TRUE(loaded);
}

TEST(ResourceKindName, NamesTheCacheKeyTypes) {
    EXPECT_STREQ(engine::ResourceKindName(ResourceKind::Text), "TextAsset");
    EXPECT_STREQ(engine::ResourceKindName(ResourceKind::Template), "GameObject");
    EXPECT_STREQ(engine::ResourceKindName(ResourceKind::Sprite), "Sprite");
    EXPECT_STREQ(engine::ResourceKindName(ResourceKind::Clip), "AudioClip");
}
