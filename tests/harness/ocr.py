# Text read back from the screen by OCR, compared as a player would read it.
import unicodedata


def edit_distance(a, b):
    """Levenshtein distance: the fewest insertions, deletions and replacements from a to b."""
    row = list(range(len(b) + 1))
    for i, ca in enumerate(a, 1):
        previous, row[0] = row[0], i
        for j, cb in enumerate(b, 1):
            previous, row[j] = row[j], min(row[j] + 1, row[j - 1] + 1, previous + (ca != cb))
    return row[-1]


def same_text(read, expected):
    """Whether text read by OCR says `expected`. Case and white space do not count, nor lines
    of OCR debris without a letter or digit; the digits must be exactly the same, and besides
    them one character in 25 may differ (at least one), so OCR noise passes while another word,
    a dropped or added sign or another number fails."""
    def normal(text):
        lines = [line for line in unicodedata.normalize("NFC", text).lower().splitlines()
                 if any(c.isalnum() for c in line)]
        return "".join("".join(lines).split())
    read, expected = normal(read), normal(expected)
    digits = lambda text: [c for c in text if c.isdigit()]
    return digits(read) == digits(expected) and edit_distance(read, expected) <= 1 + len(expected) // 25
