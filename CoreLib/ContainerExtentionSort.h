// The sort behind ContainerExtention::CreateSorted. It sorts by less(a, b)
// without ever leaving the list and in bounded steps, also for a comparison that
// is not a strict order: every scan is fenced by index, every partition shrinks
// both sides, and recursion depth is capped before falling back to heap sort.
// Not stable.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "ContainerExtentionArgs.h"

namespace ContainerExtention::detail {

template <class T, class Less>
void InsertionSort(T* a, std::ptrdiff_t lo, std::ptrdiff_t hi, Less& less) {
  for (std::ptrdiff_t i = lo + 1; i <= hi; ++i) {
    std::ptrdiff_t j = i;
    while (j > lo && less(a[j], a[j - 1])) {
      std::swap(a[j], a[j - 1]);
      --j;
    }
  }
}

template <class T, class Less>
void SiftDown(T* a, std::ptrdiff_t root, std::ptrdiff_t n, Less& less) {
  for (;;) {
    std::ptrdiff_t child = 2 * root + 1;
    if (child >= n) return;
    if (child + 1 < n && less(a[child], a[child + 1])) ++child;
    if (!less(a[root], a[child])) return;
    std::swap(a[root], a[child]);
    root = child;
  }
}

template <class T, class Less>
void HeapSort(T* a, std::ptrdiff_t n, Less& less) {
  for (std::ptrdiff_t i = n / 2 - 1; i >= 0; --i) SiftDown(a, i, n, less);
  for (std::ptrdiff_t end = n - 1; end > 0; --end) {
    std::swap(a[0], a[end]);
    SiftDown(a, 0, end, less);
  }
}

template <class T, class Less>
void IntroSort(T* a, std::ptrdiff_t lo, std::ptrdiff_t hi, int depth, Less& less) {
  while (hi - lo >= 16) {
    if (depth-- == 0) {
      HeapSort(a + lo, hi - lo + 1, less);
      return;
    }
    std::ptrdiff_t mid = lo + (hi - lo) / 2;
    if (less(a[mid], a[lo])) std::swap(a[lo], a[mid]);
    if (less(a[hi], a[lo])) std::swap(a[lo], a[hi]);
    if (less(a[hi], a[mid])) std::swap(a[mid], a[hi]);
    // The pivot waits at hi - 1; the scans below never pass it or lo.
    std::swap(a[mid], a[hi - 1]);
    const T& pivot = a[hi - 1];
    std::ptrdiff_t left = lo;
    std::ptrdiff_t right = hi - 1;
    while (left < right) {
      while (left < hi - 1 && less(a[++left], pivot)) {
      }
      while (right > lo && less(pivot, a[--right])) {
      }
      if (left >= right) break;
      std::swap(a[left], a[right]);
    }
    if (left != hi - 1) std::swap(a[left], a[hi - 1]);
    // Recurse into the smaller side, loop on the larger: both exclude left.
    if (left - lo < hi - left) {
      IntroSort(a, lo, left - 1, depth, less);
      lo = left + 1;
    } else {
      IntroSort(a, left + 1, hi, depth, less);
      hi = left - 1;
    }
  }
  if (hi > lo) InsertionSort(a, lo, hi, less);
}

template <class T, class Compare>
void SortUnstable(std::vector<T>& list, Compare& comparison) {
  if (list.size() < 2) return;
  auto less = [&comparison](const T& x, const T& y) { return Call(comparison, x, y) < 0; };
  int depth = 0;
  for (std::size_t n = list.size(); n > 1; n >>= 1) depth += 2;
  IntroSort(list.data(), 0, static_cast<std::ptrdiff_t>(list.size()) - 1, depth, less);
}

}  // namespace ContainerExtention::detail
