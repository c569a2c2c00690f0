// The editor's texts and the tile-code overlay, read from the headless draw record.
#include <string>
#include <vector>

#include "objects_fixture.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace {

// One drawn text with its place; the defaulted == lets expected lists be compared whole.
struct Text {
  int x, y;
  std::string text;
  bool operator==(const Text&) const = default;
};

// Lets gtest print a mismatched Text in failure messages.
std::ostream& operator<<(std::ostream& out, const Text& t) {
  return out << "{\"" << t.text << "\" at " << t.x << ", " << t.y << "}";
}

// Collects only the text draws from the headless record, in draw order.
std::vector<Text> DrawnTexts() {
  std::vector<Text> out;
  for (int i = 0; i < HeadlessDrawCount(); i++) {
    const CoreDraw* d = HeadlessDrawAt(i);
    if (d->op == CORE_DRAW_TEXT) out.push_back({d->x, d->y, d->text});
  }
  return out;
}

}  // namespace

// Records draws from the start of each test and stops recording on teardown.
class EditorDrawing : public ObjectsFixture {
 protected:
  void SetUp() override {
    ObjectsFixture::SetUp();
    HeadlessRecordDraws(1);
  }
  void TearDown() override { HeadlessRecordDraws(0); }
};

TEST_F(EditorDrawing, ModeTextAndLabelOnlyWhileTheEditorIsOn) {
  editTile = 100;
  UpdateEditor();
  EXPECT_TRUE(DrawnTexts().empty());
  editMode = 1;
  UpdateEditor();
  EXPECT_EQ(DrawnTexts(), (std::vector<Text>{{0, 80, "EDIT_MODE"}, {500, 0, "L:上向\u3000左に動くとげ"}}));
}

TEST_F(EditorDrawing, LabelOfTheCodeChosenInThisFrameAndNoneWithoutOne) {
  editMode = 1;
  keyHold[KEYIDX_K] = 1;
  keyHold[KEYIDX_A] = 1;  // 801 has no label
  UpdateEditor();
  EXPECT_EQ(DrawnTexts(), (std::vector<Text>{{0, 80, "EDIT_MODE"}}));
  // Calling this again starts a new record, as the next check sees only the second frame's texts.
  HeadlessRecordDraws(1);
  keyHold[KEYIDX_A] = 0;
  UpdateEditor();
  EXPECT_EQ(DrawnTexts(), (std::vector<Text>{{0, 80, "EDIT_MODE"}, {500, 0, "クリボー湧き"}}));
}

// With the overlay on, PlaceObjects writes each cell's code at its pixel place, columns outer: 21
// columns of 25 rows give 525 texts, so row 14, column 19 is text 19 * 25 + 14 at (608, 448), and
// cells not put show 1.
TEST_F(EditorDrawing, OverlayDrawsEveryCellColumnsOuterWhileShown) {
  Put(0, 0, 0);
  Put(1, 0, 800);
  Put(24, 20, -7);
  Put(14, 19, 4);
  PlaceObjects();
  // With showTileCodes off nothing is drawn.
  EXPECT_TRUE(DrawnTexts().empty());
  showTileCodes = 1;
  objectsPlaced = 1;  // drawn in every frame, placed or not
  PlaceObjects();
  std::vector<Text> texts = DrawnTexts();
  ASSERT_EQ(texts.size(), 525u);
  EXPECT_EQ(texts[0], (Text{0, 0, "0"}));
  EXPECT_EQ(texts[1], (Text{0, 32, "800"}));
  EXPECT_EQ(texts[2], (Text{0, 64, "1"}));
  EXPECT_EQ(texts[25], (Text{32, 0, "1"}));
  EXPECT_EQ(texts[19 * 25 + 14], (Text{608, 448, "4"}));
  EXPECT_EQ(texts[524], (Text{640, 768, "-7"}));
}
