#!/usr/bin/env python3
"""An independent model of how a board is laid out from the shared seeded stream.

It follows the placement procedure one step at a time, without looking at the game's C++ code, so the
board test can pin its output. Run it to print the letters, the number of draws taken and the next draw:

    python3 tools/board_model/board_model.py
"""
import struct

MBIG = 2147483647
MSEED = 161803398
# The double nearest 1/2147483647, given by its bits.
INV_MBIG = struct.unpack(">d", bytes.fromhex("3E00000000200000"))[0]


def i32(x):
    x &= 0xFFFFFFFF
    return x - (1 << 32) if x >= (1 << 31) else x


class Stream:
    """Knuth's subtractive generator (ran3 form), with inextp starting at 31."""

    def __init__(self, seed):
        a = -2147483648 if seed == -2147483648 else abs(seed)
        self.seed_array = [0] * 56
        mj = i32(MSEED - a)
        self.seed_array[55] = mj
        mk = 1
        for i in range(1, 55):
            ii = (21 * i) % 55
            self.seed_array[ii] = mk
            mk = i32(mj - mk)
            if mk < 0:
                mk = i32(mk + MBIG)
            mj = self.seed_array[ii]
        for _ in range(4):
            for i in range(1, 56):
                v = i32(self.seed_array[i] - self.seed_array[1 + (i + 30) % 55])
                if v < 0:
                    v = i32(v + MBIG)
                self.seed_array[i] = v
        self.inext = 0
        self.inextp = 31
        self.draws = 0

    def sample(self):
        self.inext += 1
        if self.inext >= 56:
            self.inext = 1
        self.inextp += 1
        if self.inextp >= 56:
            self.inextp = 1
        v = i32(self.seed_array[self.inext] - self.seed_array[self.inextp])
        if v < 0:
            v = i32(v + MBIG)
        self.seed_array[self.inext] = v
        return v * INV_MBIG

    def next(self):
        """Next(0, 2147483647): one draw."""
        self.draws += 1
        return int(2147483647.0 * self.sample())


# Step of letter i per direction value: (row change, column change).
STEPS = {0: (-1, 1), 1: (1, -1), 2: (-1, -1), 3: (1, 1), 4: (-1, 0), 5: (1, 0), 6: (0, -1), 7: (0, 1)}
DIRECTION_LIST = [1, 2, 3, 0, 5, 6, 1, 2, 3, 0, 7, 4]
LETTERS = "ABCDEFGHIGKLMNOPQRSTUVWXYZ"


def build(seed, rows, across, words):
    """rows = cells down, across = cells across; words placed in the given order."""
    stream = Stream(seed)
    board = [[None] * across for _ in range(rows)]
    keys = rows * across
    for word in words:
        while True:
            direction = DIRECTION_LIST[stream.next() % 12]
            k = stream.next() % keys
            # The key names cell (k div across, k mod across); the start mirrors it across the diagonal.
            start_row, start_column = k % across, k // across
            dr, dc = STEPS[direction]
            cells = []
            ok = True
            for i, letter in enumerate(word):
                r, c = start_row + dr * i, start_column + dc * i
                if r < 0 or r > rows - 1 or c < 0 or c > across - 1:
                    ok = False
                    break
                if board[r][c] is not None and board[r][c] != letter:
                    ok = False
                    break
                cells.append((r, c, letter))
            if ok:
                for r, c, letter in cells:
                    board[r][c] = letter
                break
    for r in range(rows):
        for c in range(across):
            if board[r][c] is None:
                board[r][c] = LETTERS[stream.next() % 24]
    draws = stream.draws
    return ["".join(row) for row in board], draws, stream.next()


BOARDS = [
    (4242, 10, 8, ["ELEPHANT", "GARDEN", "PLANET", "RIVER", "MOON", "CAT"]),
    (77, 9, 6, ["BANANA", "CHERRY", "LEMON", "MANGO", "PEAR", "FIG"]),
]

if __name__ == "__main__":
    for seed, rows, across, words in BOARDS:
        letters, draws, next_draw = build(seed, rows, across, words)
        print(f"seed {seed}, {rows} rows, {across} across, words {words}")
        for row in letters:
            print(f'    "{row}",')
        print(f"draws {draws}, next draw {next_draw}")
