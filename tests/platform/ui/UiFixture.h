#pragma once
// A small UI scene for tests: a screen canvas, rect-transform elements, clean input, and a
// frame that runs the way the front end runs it (clicks, scene frame, end of frame).
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiLayout.h"
#include "scene/RunState.h"

namespace wstest {

struct UiBox {
  ws::Vec2 anchor_min{0.5f};
  ws::Vec2 anchor_max{0.5f};
  ws::Vec2 pivot{0.5f};
  ws::Vec2 position{0.f};
  ws::Vec2 size{100.f};
};

inline ws::GameObject* MakeCanvas(ws::Scene& scene, int sorting_order = 0,
                                  const std::string& name = "Canvas") {
  ws::GameObject* o = scene.CreateObject(name);
  o->AddComponent<ws::Canvas>()->sortingOrder = sorting_order;
  o->AddComponent<ws::RectTransform>();
  return o;
}

inline ws::GameObject* MakeElement(ws::Scene& scene, ws::GameObject* parent, const UiBox& box,
                                   const std::string& name = "Element") {
  ws::GameObject* o = scene.CreateObject(name, &parent->transform());
  auto* rt = o->AddComponent<ws::RectTransform>();
  rt->anchorMin = box.anchor_min;
  rt->anchorMax = box.anchor_max;
  rt->pivot = box.pivot;
  rt->anchoredPosition = box.position;
  rt->sizeDelta = box.size;
  return o;
}

inline ws::Image* MakeImage(ws::Scene& scene, ws::GameObject* parent, const UiBox& box,
                            const std::string& name = "Image") {
  return MakeElement(scene, parent, box, name)->AddComponent<ws::Image>();
}

// A button with an image, counting its clicks in `clicks`.
inline ws::Button* MakeButton(ws::Scene& scene, ws::GameObject* parent, const UiBox& box,
                              int* clicks, const std::string& name = "Button") {
  ws::GameObject* o = MakeElement(scene, parent, box, name);
  o->AddComponent<ws::Image>();
  auto* b = o->AddComponent<ws::Button>();
  if (clicks) b->onClick.Add([clicks] { ++*clicks; });
  return b;
}

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ws::ResetRunState();
    ws::Input::SetDebugKeys(false);
    ws::Input::SetScreenSize(ws::kDefaultScreenSize);
  }
  void TearDown() override {
    ws::ResetRunState();
    ws::Input::SetScreenSize(ws::kDefaultScreenSize);
  }
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) ws::UiInput::RunFrame(scene, ws::kHeadlessFrame);
  }
  // Window pixel of a canvas point on a screen canvas, at the current window size.
  static ws::Vec2 Px(ws::Vec2 canvas_point) {
    return ws::UiLayout::FrameOf(nullptr, ws::Input::ScreenSize()).ToPixel(canvas_point);
  }
  void Tap(ws::Vec2 canvas_point) {
    ws::Input::PointerDown(Px(canvas_point));
    Frame();
    ws::Input::PointerUp(Px(canvas_point));
    Frame();
  }

  ws::Scene scene;
};

}  // namespace wstest
