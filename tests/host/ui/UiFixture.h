// A fresh engine, input and screen for each widget test, with helpers that build widgets
// at given screen rectangles.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "host/engine/Engine.h"
#include "host/engine/GameObject.h"
#include "host/input/Input.h"
#include "host/screen/Screen.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/RectTransform.h"

namespace host::testing {

class UiTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        Engine::ResetForTests();
        Input::ResetForTests();
        Screen::ResetForTests();
        Screen::SetResolution(400, 800);
    }

    static Ref<GameObject> MakeCanvas(const std::string& name = "Canvas") {
        auto c = GameObject::Create(name);
        c->AddComponent<Canvas>();
        return c;
    }
    // An object under `parent` covering the screen rectangle (x, y, w, h) when the parent
    // covers the screen; anchored at the parent's lower-left corner.
    static Ref<GameObject> MakeAt(const Ref<GameObject>& parent, const std::string& name, Rect r) {
        return CreateAt(parent, name, r);
    }
    static Ref<Image> MakeImage(const Ref<GameObject>& parent, const std::string& name, Rect r) {
        return MakeAt(parent, name, r)->AddComponent<Image>();
    }

    static void Frames(int n) { Engine::Instance().Run(n); }
    // A finger down and up at the point, one frame each, then one more frame.
    static void TapAt(Vector2 p) {
        Input::QueueTouchDown(0, p);
        Input::QueueTouchUp(0);
        Frames(3);
    }
};

}  // namespace host::testing
