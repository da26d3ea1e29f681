#pragma once

// A rectangle of window pixels, counted from the viewport's bottom left corner
// as the text's projection counts them.
struct TextBox {
    int left = 0;
    int bottom = 0;
    int width = 0;
    int height = 0;

    int right() const { return left + width; }
    int top() const { return bottom + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    // Whether the two share a pixel; an empty box shares none.
    bool overlaps(const TextBox& other) const
    {
        return !isEmpty() && !other.isEmpty() && left < other.right() && other.left < right() &&
               bottom < other.top() && other.bottom < top();
    }
    bool contains(const TextBox& other) const
    {
        return other.left >= left && other.right() <= right() && other.bottom >= bottom && other.top() <= top();
    }
};
