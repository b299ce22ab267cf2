/*
 * Holds layout settings in a small class tree: the base has what all groups share, one branch
 * serves rows and columns, the other grids. Setters store values as given, except the grid's
 * constraint count.
 */
#pragma once
// Arranges the children of a UI object in a row, a column or a grid. Only the settings are kept;
// positions are not computed here.
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace Engine {

// Brace initialisation follows this order, so {1, 2, 3, 4} means left 1, right 2, top 3, bottom 4.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

// Ordered row by row, three to a row: MiddleRight is 5, so 5 / 3 gives row 1 and 5 % 3 gives
// column 2. Reordering breaks that.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                        LowerLeft, LowerCenter, LowerRight };

// The protected constructor makes this usable only as a base.
class LayoutGroup : public Component {
public:
    RectOffset Padding() const { return padding_; }
    void SetPadding(RectOffset padding) { padding_ = padding; }
    TextAnchor ChildAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor anchor) { childAlignment_ = anchor; }

protected:
    LayoutGroup() = default;

private:
    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
};

class LinearLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing) { spacing_ = spacing; }
    bool ChildForceExpandWidth() const { return forceExpandWidth_; }
    void SetChildForceExpandWidth(bool value) { forceExpandWidth_ = value; }
    bool ChildForceExpandHeight() const { return forceExpandHeight_; }
    void SetChildForceExpandHeight(bool value) { forceExpandHeight_ = value; }

protected:
    LinearLayoutGroup() = default;

private:
    float spacing_ = 0.0f;
    bool forceExpandWidth_ = true;
    bool forceExpandHeight_ = true;
};

// These two add no settings; the type alone tells the direction.
class HorizontalLayoutGroup : public LinearLayoutGroup {};
class VerticalLayoutGroup : public LinearLayoutGroup {};

class GridLayoutGroup : public LayoutGroup {
public:
    Vector2 CellSize() const { return cellSize_; }
    void SetCellSize(Vector2 size) { cellSize_ = size; }
    Vector2 Spacing() const { return spacing_; }
    void SetSpacing(Vector2 spacing) { spacing_ = spacing; }
    int ConstraintCount() const { return constraintCount_; }
    // Kept at 1 or more, so both 0 and -3 become 1.
    void SetConstraintCount(int count) { constraintCount_ = count < 1 ? 1 : count; }

private:
    Vector2 cellSize_{100.0f, 100.0f};
    Vector2 spacing_;
    int constraintCount_ = 2;
};

} // namespace Engine
