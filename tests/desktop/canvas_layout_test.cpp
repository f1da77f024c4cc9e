// The canvas on screen: rectangles from anchors at any window size, and what a press or a key reaches.
#include "desktop/ui/canvas_layout.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "canvas_fixture.hpp"
#include "platform/ui/touch_only.hpp"

namespace lh {
namespace {

// Builds a scene with the canvas fixture, takes a CanvasLayout snapshot for a window size, and
// checks the placed rectangles and the button that a press or key reaches. A snapshot describes
// the scene at the moment it is built, so the tests build a fresh one after changing what is
// shown. Items are kept in drawing order, later ones on top, and presses and keys are both
// resolved by that order. Placed rectangles are in canvas units with y running up, while presses
// arrive in window pixels with y running down. The lookup by object returns null when the object
// was not placed.
const CanvasItem* itemOf(const CanvasLayout& layout, const GameObject* object) {
  for (const CanvasItem& item : layout.items())
    if (item.object == object) return &item;
  return nullptr;
}

TEST(CanvasLayout, PlacesRectanglesFromTheirAnchorsAndScalesToTheWindow) {
  test::CanvasFixture f;
  GameObject* corner = nullptr;
  GameObject* strip = nullptr;
  // Objects are added inside build, as the fixture does for its own. The default anchors sit at
  // the parent's centre, so Coins is centred 480 right of and 320 above the middle.
  f.engine.build([&] {
    corner = &f.rect("Coins", f.canvas, {480, 320}, {260, 56});
    // Stretched across the bottom, 40 units tall.
    strip = &f.rect("Strip", f.canvas, {0, 20}, {0, 40});
    auto& r = *strip->getComponent<RectTransform>();
    // With the anchors at both bottom corners, sizeDelta.x is added to the parent's width, so 0
    // means full width. The height stays 40, and a centre at y 20 puts the strip from 0 to 40.
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 0};
  });
  struct Case {
    glm::vec2 window;
    float scale;
    glm::vec2 coinsMin;  // canvas units
    float stripWidth;
  };
  // A wider window keeps the 720-unit height and gains room at the sides; a smaller one scales down.
  for (const Case& c : {Case{{1280, 720}, 1.0f, {1120 - 130, 680 - 28}, 1280},
                        Case{{2560, 1440}, 2.0f, {1120 - 130, 680 - 28}, 1280},
                        Case{{1920, 720}, 1.0f, {1440 - 130, 680 - 28}, 1920},
                        Case{{640, 480}, 0.5f, {640 + 480 - 130, 480 + 320 - 28}, 1280}}) {
    // The scale is the smaller of width / 1280 and height / 720. For 640 × 480 that is min(0.5,
    // 0.667) = 0.5, so the canvas is 1280 × 960 units and Coins is centred at (640 + 480, 480 +
    // 320), with its lower left corner half its size away.
    const CanvasLayout layout = CanvasLayout::of(f.engine, c.window);
    EXPECT_FLOAT_EQ(layout.scale(), c.scale) << c.window.x;
    const CanvasItem* coins = itemOf(layout, corner);
    ASSERT_NE(coins, nullptr);
    EXPECT_FLOAT_EQ(coins->min.x, c.coinsMin.x) << c.window.x;
    EXPECT_FLOAT_EQ(coins->min.y, c.coinsMin.y) << c.window.x;
    EXPECT_FLOAT_EQ(coins->max.x - coins->min.x, 260.0f);
    const CanvasItem* bottom = itemOf(layout, strip);
    EXPECT_FLOAT_EQ(bottom->max.x - bottom->min.x, c.stripWidth) << c.window.x;
    EXPECT_FLOAT_EQ(bottom->min.y, 0.0f);
    EXPECT_FLOAT_EQ(bottom->max.y, 40.0f);
  }
  const CanvasLayout layout = CanvasLayout::of(f.engine, {2560, 1440});
  // At scale 2 the canvas is still 1280 × 720 units, so its top left corner (0, 720) is window
  // pixel (0, 0), and the window's bottom right pixel corner is canvas (1280, 0).
  EXPECT_EQ(layout.toWindow({0, 720}), glm::vec2(0, 0)) << "canvas y runs up, window y down";
  EXPECT_EQ(layout.toCanvas({2560, 1440}), glm::vec2(1280, 0));
}

TEST(CanvasLayout, OnlyTheTopMostWidgetThatTakesPointersGetsAPress) {
  test::CanvasFixture f;
  // The layout is rebuilt for each query, so the changes to the objects below take effect at once.
  const auto buttonAt = [&](glm::vec2 fromCentre) {
    return CanvasLayout::of(f.engine, {1280, 720}).buttonAt(test::CanvasFixture::at(fromCentre));
  };
  EXPECT_EQ(buttonAt({0, -100}), f.ok);
  // Ok covers y from -130 to -70, so the centre misses it and lands on the dialog's own image.
  // That image has no button, yet the search must stop there instead of going on to Under.
  EXPECT_EQ(buttonAt({0, 0}), nullptr) << "the dialog shields the button under it";
  EXPECT_EQ(buttonAt({-500, -300}), f.back) << "the see-through canvas takes no press";
  EXPECT_EQ(buttonAt({600, 300}), nullptr);

  f.dialog->setActive(false);
  EXPECT_EQ(buttonAt({0, 0}), f.under) << "a hidden dialog shields nothing";
  EXPECT_EQ(buttonAt({0, -100}), nullptr);
  // A button that is not interactable gives no button at all, though it is still shown.
  f.under->interactable = false;
  EXPECT_EQ(buttonAt({0, 0}), nullptr);
  f.under->interactable = true;
  f.under->gameObject().getComponent<RectTransform>()->rotateZ(90.0f);
  // Turned by 90 degrees, the 200 × 60 button reaches 100 up and down but 30 to each side. So (0,
  // 90) is now inside and (90, 0) outside, the reverse of the unturned shape.
  EXPECT_EQ(buttonAt({0, 90}), f.under) << "a turned button is hit where it is drawn";
  EXPECT_EQ(buttonAt({90, 0}), nullptr);
}

TEST(CanvasLayout, AKeyReachesTheTopMostShownButtonBoundToIt) {
  test::CanvasFixture f;
  Button* closePopup = nullptr;
  GameObject* popup = nullptr;
  int closes = 0;
  f.engine.build([&] {
    // The popup does not overlap Back on screen, so the key must be settled by drawing order and
    // not by position.
    popup = &f.rect("Popup", f.canvas, {300, 0}, {300, 200});
    closePopup = &f.button("Close", popup, {0, 0}, closes);
    closePopup->gameObject().addComponent<KeyShortcut>("Escape");
  });
  EXPECT_EQ(CanvasLayout::of(f.engine, {1280, 720}).buttonForKey("Escape"), closePopup)
      << "the popup is drawn over the back button";
  EXPECT_EQ(CanvasLayout::of(f.engine, {1280, 720}).buttonForKey("Return"), f.ok);
  popup->setActive(false);
  f.dialog->setActive(false);
  // With the popup hidden, Escape falls through to the next shown button bound to it. Return has
  // no other button once the dialog is gone.
  EXPECT_EQ(CanvasLayout::of(f.engine, {1280, 720}).buttonForKey("Escape"), f.back);
  EXPECT_EQ(CanvasLayout::of(f.engine, {1280, 720}).buttonForKey("Return"), nullptr);
  EXPECT_EQ(CanvasLayout::of(f.engine, {1280, 720}).buttonForKey("H"), nullptr);
}

// Left out, a touch-only panel is neither drawn nor pressed, and a press there reaches what is below
// it; the scene's objects stay as they were.
TEST(CanvasLayout, ATouchOnlyPanelIsLeftOutWithEverythingOnItUnlessTouchControlsAreShown) {
  test::CanvasFixture f;
  GameObject* pedals = nullptr;
  Button* gas = nullptr;
  int gasPresses = 0;
  f.engine.build([&] {
    // The dialog would shield Under, which has to be the next thing below the pedals at the
    // centre.
    f.dialog->setActive(false);
    pedals = &f.rect("Pedals", f.canvas, {0, 0}, {1280, 720});
    pedals->addComponent<TouchOnly>();
    gas = &f.button("Gas", pedals, {0, 0}, gasPresses);
  });
  const glm::vec2 middle = test::CanvasFixture::at({0, 0});
  const CanvasLayout shown = CanvasLayout::of(f.engine, {1280, 720});
  EXPECT_NE(itemOf(shown, &gas->gameObject()), nullptr);
  EXPECT_EQ(shown.buttonAt(middle), gas);
  // The last argument leaves out touch-only objects together with their children. Without it they
  // are included, as in the layout above.
  const CanvasLayout left = CanvasLayout::of(f.engine, {1280, 720}, false);
  EXPECT_EQ(itemOf(left, pedals), nullptr);
  EXPECT_EQ(itemOf(left, &gas->gameObject()), nullptr);
  EXPECT_EQ(left.buttonAt(middle), f.under) << "the button under the pedals";
  EXPECT_TRUE(gas->gameObject().activeInHierarchy());
}

TEST(CanvasLayout, ThePanelOpenedLastIsDrawnOnTopAndTakesPressesAndKeys) {
  test::CanvasFixture f;
  struct Panel {
    GameObject* object = nullptr;
    Button* button = nullptr;
    int clicks = 0;
  };
  // Created first and second, opened in either order, over the same spot.
  Panel first, second;
  f.engine.build([&] {
    // Both panels share place, size and key, so nothing but their order can decide between them.
    // They start hidden, so that each later setActive(true) really opens one.
    for (Panel* p : {&first, &second}) {
      p->object = &f.rect(p == &first ? "First" : "Second", f.canvas, {0, 200}, {500, 200});
      p->object->addComponent<Image>().color = {0.1f, 0.1f, 0.1f, 0.9f};
      p->button = &f.button("Resume", p->object, {0, 0}, p->clicks);
      p->button->gameObject().addComponent<KeyShortcut>("Escape");
      p->object->setActive(false);
    }
  });
  // The button a press over both reaches, after checking that a key and the drawing agree with it.
  const auto top = [&] {
    const CanvasLayout layout = CanvasLayout::of(f.engine, {1280, 720});
    Button* pressed = layout.buttonAt(test::CanvasFixture::at({0, 200}));
    EXPECT_EQ(layout.buttonForKey("Escape"), pressed) << "keys go where presses go";
    // The position in the item list is the drawing position: a larger index is drawn later and so
    // lies on top.
    const auto drawnAt = [&](const Panel& p) {
      return std::find_if(layout.items().begin(), layout.items().end(),
                          [&](const CanvasItem& item) { return item.object == p.object; }) -
             layout.items().begin();
    };
    const Panel& over = pressed == first.button ? first : second;
    const Panel& under = pressed == first.button ? second : first;
    // A hidden panel has no item, and the search would return the list's length for it, which says
    // nothing about order.
    if (under.object->activeSelf()) {
      EXPECT_GT(drawnAt(over), drawnAt(under)) << "the panel that takes the press is drawn over the other";
    }
    return pressed;
  };

  second.object->setActive(true);
  first.object->setActive(true);
  EXPECT_EQ(top(), first.button) << "opened last, though created first";
  first.object->setActive(false);
  EXPECT_EQ(top(), second.button);
  first.object->setActive(true);
  EXPECT_EQ(top(), first.button);
  // Hiding and showing again counts as opening, which moves the second panel from below the first
  // to above it.
  second.object->setActive(false);
  second.object->setActive(true);
  EXPECT_EQ(top(), second.button) << "opened again: on top again";
  // A panel already shown is not raised by being shown once more.
  first.object->setActive(true);
  EXPECT_EQ(top(), second.button);
}

TEST(CanvasLayout, ADialogUnderAnObjectWithoutARectTransformIsACanvasOverTheScenes) {
  test::CanvasFixture f;
  GameObject* manager = nullptr;
  GameObject* keeper = nullptr;
  GameObject* dialog = nullptr;
  Button* close = nullptr;
  int closes = 0;
  f.engine.build([&] {
    // Built before the scene's canvas would be, as a manager kept across scenes is.
    manager = &f.engine.createObject("Manager");
    keeper = &f.engine.createObject("Keeper", manager);
    dialog = &f.rect("NoAds", keeper, {0, 0}, {560, 260});
    dialog->addComponent<Image>().color = {0.1f, 0.1f, 0.1f, 0.9f};
    close = &f.button("Close", dialog, {0, -70}, closes);
    // Text below another root without a RectTransform. If it were placed after the Close button,
    // the check on the last item would fail.
    f.rect("Label", &f.engine.createObject("Truck"), {0, 0}, {200, 40})
        .addComponent<Text>("a label in the world");
  });
  // With the fixture's dialog out of the way, a press at the centre would reach Under unless NoAds
  // stops it.
  f.dialog->setActive(false);
  for (const glm::vec2 window : {glm::vec2(1280, 720), glm::vec2(800, 600)}) {
    const CanvasLayout layout = CanvasLayout::of(f.engine, window);
    const CanvasItem* placed = itemOf(layout, dialog);
    ASSERT_NE(placed, nullptr) << "drawn although its root has no RectTransform";
    // At 800 × 600 the scale is 0.625 and the canvas 1280 × 960 units, so the centre moves to
    // (640, 480) while the dialog keeps its size of 560 × 260 units.
    EXPECT_EQ((placed->min + placed->max) * 0.5f, layout.units() * 0.5f) << "centred in the window";
    EXPECT_EQ(placed->max - placed->min, glm::vec2(560, 260));
    EXPECT_EQ(layout.items().back().object, &close->gameObject())
        << "drawn over the scene's canvas; a label on a world object is not on the screen";
    EXPECT_EQ(layout.buttonAt(layout.toWindow(layout.units() * 0.5f + glm::vec2(0, -70))), close);
    // Close covers y from -100 to -40 about the centre, so the centre itself hits the dialog's
    // image alone.
    EXPECT_EQ(layout.buttonAt(layout.toWindow(layout.units() * 0.5f)), nullptr)
        << "it shields the scene's button under it";
  }
  keeper->setActive(false);
  EXPECT_EQ(itemOf(CanvasLayout::of(f.engine, {1280, 720}), dialog), nullptr)
      << "an inactive parent hides it";
  // Once the dialog is hidden through its parent it no longer shields either, and Under gets the
  // press again.
  EXPECT_EQ(CanvasLayout::of(f.engine, {1280, 720}).buttonAt(test::CanvasFixture::at({0, 0})), f.under);
}

}  // namespace
}  // namespace lh
