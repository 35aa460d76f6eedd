// Scene singletons: one placed in the scene is found quietly; one the scene lacks is made on
// demand with one log line naming the type; Find() never makes one.
#include <gtest/gtest.h>

#include "core/GenericS.h"
#include "platform/engine/Scene.h"
#include "platform/services/Log.h"

namespace {

struct ProbeManager : GenericS<ProbeManager> {
  int marker = 0;
};

constexpr const char* kMadeLine = "ProbeManager made on demand: the scene has none";

TEST(Singleton, APlacedOneIsFoundWithoutALogLine) {
  ws::Scene scene;
  singleton::ResetCaches();
  auto* placed = scene.CreateObject("Probe")->AddComponent<ProbeManager>();
  ws::ScopedLogCapture log;
  EXPECT_EQ(ProbeManager::Find(), placed);
  EXPECT_EQ(ProbeManager::Instance(), placed);
  EXPECT_FALSE(log.Contains(ws::LogLevel::kInfo, "made on demand"));
}

TEST(Singleton, AMissingOneIsMadeOnceAndSaysSoOnce) {
  ws::Scene scene;
  singleton::ResetCaches();
  ws::ScopedLogCapture log;
  EXPECT_EQ(ProbeManager::Find(), nullptr) << "Find must not make one";
  EXPECT_EQ(log.Count(ws::LogLevel::kInfo), 0u);

  ProbeManager* made = ProbeManager::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->gameObject().hidden);
  EXPECT_EQ(ProbeManager::Instance(), made) << "the made one is kept, not made again";
  EXPECT_EQ(log.Lines(ws::LogLevel::kInfo), std::vector<std::string>{kMadeLine});
}

TEST(Singleton, ANewSceneFindsItsOwnOnceTheCachesAreReset) {
  ws::Scene first;
  singleton::ResetCaches();
  first.CreateObject("Probe")->AddComponent<ProbeManager>()->marker = 1;
  ASSERT_EQ(ProbeManager::Instance()->marker, 1);

  ws::Scene second;  // the current scene now; the first still lives
  second.CreateObject("Probe")->AddComponent<ProbeManager>()->marker = 2;
  singleton::ResetCaches();
  EXPECT_EQ(ProbeManager::Instance()->marker, 2) << "the cache still held the last scene's";
}

}  // namespace
