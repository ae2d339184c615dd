/*
 * Sorts words by length with a recursive quicksort that swaps in place around the middle element.
 */
#include <utility>

#include "app/platform/GameTools.h"

namespace {

// x comes before y when it is longer; the comparison never calls two words equal.
bool Longer(const std::string& x, const std::string& y) { return x.size() > y.size(); }

void Sort(std::vector<std::string>& list, int low, int high) {
    if (low >= high) return;
    // A copy, because the swaps below may move the pivot's element.
    const std::string pivot = list[static_cast<size_t>(low + (high - low) / 2)];
    int i = low;
    int j = high;
    while (true) {
        while (i < high && Longer(list[static_cast<size_t>(i)], pivot)) ++i;
        while (j > low && Longer(pivot, list[static_cast<size_t>(j)])) --j;
        if (i > j) break;
        // Words as long as the pivot stop both scans and are swapped too: A, B, C of equal length
        // become C, B, A in the first pass.
        if (i != j) std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
        ++i;
        --j;
    }
    if (low < j) Sort(list, low, j);
    if (i < high) Sort(list, i, high);
}

}  // namespace

std::vector<std::string>& GameTools::DescendingOrderList(std::vector<std::string>& targetList) {
    if (targetList.size() >= 2) Sort(targetList, 0, static_cast<int>(targetList.size()) - 1);
    return targetList;
}
