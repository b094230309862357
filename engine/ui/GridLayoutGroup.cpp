/*
 * Arranges children in a grid of equal cells. The horizontal steps come first: column counts give
 * the widths, and the children get their cell size. The vertical steps follow, because a flexible
 * grid's row count depends on the width the rectangle has received. Positions on both axes are
 * written in the last step, from the final rectangle. Setters only mark the layout dirty, so
 * nothing moves until the next layout pass.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Writes a setter that ignores an unchanged value, so assigning the same setting again does not
// cause another layout.
#define KV_SETTER(Name, field, Type)    \
    void GridLayoutGroup::Name(Type v) { \
        if (v == field) return;          \
        field = v;                       \
        SetLayoutDirty();                      \
    }
KV_SETTER(SetCellSize, cellSize_, Vector2)
KV_SETTER(SetSpacing, spacing_, Vector2)
KV_SETTER(SetStartCorner, startCorner_, Corner)
KV_SETTER(SetStartAxis, startAxis_, StartAxis)
KV_SETTER(SetConstraint, constraint_, Constraint)
#undef KV_SETTER

void GridLayoutGroup::SetConstraintCount(int n) {
    // At least 1, because the count is used as a divisor and as the number of cells in a row or
    // column.
    n = std::max(1, n);
    if (n == constraintCount_) return;
    constraintCount_ = n;
    SetLayoutDirty();
}

namespace {
// Rounds up, so a partly filled row counts: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
int CeilDiv(int n, int d) { return d <= 0 ? 0 : (n + d - 1) / d; }
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    int n = static_cast<int>(children_.size());
    int minColumns = 0, preferredColumns = 0;
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(n, constraintCount_);
    } else {
        minColumns = 1;
        // Prefers a roughly square grid: 10 children ask for 4 columns, while the minimum stays at
        // 1.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    float pad = padding().horizontal();
    auto width = [&](int cols) {
        // Each column brings one gap and the last gap is taken off: 3 cells of 100 with spacing 10
        // and padding 20 give 20 + 330 - 10 = 340.
        return cols > 0 ? pad + (cellSize_.x + spacing_.x) * static_cast<float>(cols) - spacing_.x : pad;
    };
    SetTotals(0, width(minColumns), width(preferredColumns), -1);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int n = static_cast<int>(children_.size());
    int rows = 0;
    if (constraint_ == Constraint::FixedColumnCount) {
        rows = CeilDiv(n, constraintCount_);
    } else if (constraint_ == Constraint::FixedRowCount) {
        rows = constraintCount_;
    } else {
        // Needs the width already set by the horizontal sweep. With the numbers above, a width of
        // 340 gives 330.001 / 110, so 3 per row, and 339 gives 2. The small addition keeps an
        // exact fit from being rounded down.
        float w = rectTransform()->rect().width;
        int perRow = std::max(
            1, static_cast<int>(std::floor((w - padding().horizontal() + spacing_.x + 0.001f) / (cellSize_.x + spacing_.x))));
        rows = CeilDiv(n, perRow);
    }
    float pad = padding().vertical();
    float h = rows > 0 ? pad + (cellSize_.y + spacing_.y) * static_cast<float>(rows) - spacing_.y : pad;
    SetTotals(1, h, h, -1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    int n = static_cast<int>(children_.size());
    if (axis == 0) {
        // Sizes on the horizontal sweep; positions (both axes) on the vertical one, once the
        // rectangle's height is final.
        for (RectTransform* child : children_) {
            child->SetAnchors({0, 1}, {0, 1});
            child->SetSizeDelta(cellSize_);
        }
        return;
    }
    // With no children the clamps below would have an upper bound under their lower one.
    if (n == 0) return;
    Rect r = rectTransform()->rect();
    int cellCountX = 1, cellCountY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellCountX = constraintCount_;
        // With fewer children than columns one row is enough; the same holds for columns in the
        // branch below.
        if (n > cellCountX) cellCountY = CeilDiv(n, cellCountX);
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellCountY = constraintCount_;
        if (n > cellCountY) cellCountX = CeilDiv(n, cellCountY);
    } else {
        auto fit = [](float space, float pad, float cell, float gap) {
            if (cell + gap <= 0) return INT_MAX;
            return std::max(1, static_cast<int>(std::floor((space - pad + gap + 0.001f) / (cell + gap))));
        };
        cellCountX = fit(r.width, padding().horizontal(), cellSize_.x, spacing_.x);
        cellCountY = fit(r.height, padding().vertical(), cellSize_.y, spacing_.y);
    }
    // The corner's value is split into two flags: odd values mirror the columns, values from 2 up
    // mirror the rows.
    int cornerX = static_cast<int>(startCorner_) % 2;
    int cornerY = static_cast<int>(startCorner_) / 2;
    int perMainAxis, actualX, actualY;
    if (startAxis_ == StartAxis::Horizontal) {
        // perMainAxis is the capacity at which the order wraps, while actualX and actualY count
        // the cells in use. With room for 5 columns and 3 children, actualX is 3, so alignment and
        // mirroring treat the block as 3 wide.
        perMainAxis = cellCountX;
        actualX = std::clamp(cellCountX, 1, n);
        actualY = std::clamp(cellCountY, 1, std::max(1, CeilDiv(n, perMainAxis)));
    } else {
        perMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, n);
        actualX = std::clamp(cellCountX, 1, std::max(1, CeilDiv(n, perMainAxis)));
    }
    Vector2 required{actualX * cellSize_.x + (actualX - 1) * spacing_.x,
                     actualY * cellSize_.y + (actualY - 1) * spacing_.y};
    Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        int px, py;
        // With 3 per line, child 5 lands in column 2, row 1 when filling horizontally, and in
        // column 1, row 2 when filling vertically.
        if (startAxis_ == StartAxis::Horizontal) {
            px = i % perMainAxis;
            py = i / perMainAxis;
        } else {
            px = i / perMainAxis;
            py = i % perMainAxis;
        }
        // Mirrors within the used cells: with 3 columns, column 0 becomes 2.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        SetChildAlongAxis(children_[i], 0, start.x + (cellSize_.x + spacing_.x) * px, cellSize_.x);
        SetChildAlongAxis(children_[i], 1, start.y + (cellSize_.y + spacing_.y) * py, cellSize_.y);
    }
}

}  // namespace engine
