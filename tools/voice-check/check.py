"""The voice check: would a listener hear what the scripts say?

It transcribes the recordings of the built course (APP/snd/NAME.mp3) with a speech recogniser of
the hub and compares its words with the captions that the content build wrote beside them
(APP/captions/NAME.tsv: start, end, speaker and text of each line). Words are compared as the
play-through compares them: in lower case, without punctuation, with one kind of quote, and with
numbers said in words as figures ("forty-two" is "42"). A letter that a script marks as a letter
(<b>) is heard when the recogniser writes the letter or its name ("b", "bee" or "be"); every other
word has to be written as the script writes it, give or take the British spellings
("colour") and the few words that sound alike in SOUND_ALIKE. Words are
lined up by the fewest changes; a word counts as heard where it lines up with one of the same.

It prints the share of words heard over the course, the share of the words said alone (recordings
of a single word: letters, numbers and the vocabulary), and each recording that misses a word or
adds one, with what was heard. It exits 1 when a share is below its --least-... figure."""

import argparse
import csv
import os
import re
import sys
import time
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

import yaml

UNITS = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten",
         "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen",
         "nineteen"]
TENS = ["twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"]

# The names of the letters, and the words that sound just like them ("double u" is made "w").
LETTER_NAMES = {
    "a": "ay", "b": "bee be", "c": "see sea", "d": "dee", "e": "ee", "f": "ef eff", "g": "gee",
    "h": "aitch", "i": "eye aye", "j": "jay", "k": "kay", "l": "el ell", "m": "em", "n": "en",
    "o": "oh owe", "p": "pee pea", "q": "queue cue", "r": "are ar", "s": "es ess",
    "t": "tee tea", "u": "you", "v": "vee", "w": "", "x": "ex", "y": "why",
    "z": "zed zee"}

# Words that sound the same, though written otherwise.
SOUND_ALIKE = [set(words.split()) for words in ["they're their there", "grey gray", "miss ms",
                                                "okay ok", "centre center", "metre meter"]]


def below_hundred(words, i):
    """The number below a hundred that starts at words[i], and the index after it."""
    if words[i] in TENS:
        number = 20 + 10 * TENS.index(words[i])
        if i + 1 < len(words) and words[i + 1] in UNITS[1:10]:
            return number + UNITS.index(words[i + 1]), i + 2
        return number, i + 1
    if words[i] in UNITS:
        return UNITS.index(words[i]), i + 1
    return None, i


def in_figures(words):
    """'forty two' as '42', and 'three hundred and sixty five' as '365'."""
    out, i = [], 0
    while i < len(words):
        number, i = below_hundred(words, i)
        if number is None:
            out.append(words[i])
            i += 1
            continue
        if 0 < number < 10 and i < len(words) and words[i] == "hundred":
            number *= 100
            after = i + 1 + (i + 1 < len(words) and words[i + 1] == "and")
            rest, end = below_hundred(words, after) if after < len(words) else (None, after)
            i = end if rest else i + 1
            number += rest or 0
        out.append(str(number))
    return out


def words_of(text):
    """In lower case and without punctuation; "It’s" is "it's", "T-shirt" is "t shirt"."""
    text = re.sub("[‘’]", "'", text).lower()
    words = [word.strip("'") for word in re.findall(r"[^\W_]+(?:'+[^\W_]+)*'*", text)]
    return in_figures([word for word in words if word])


def marked_letters(recordings):
    """For each script of the folder, the letters that it marks to be said as letters (<b>)."""
    letters = {}
    for file in recordings.rglob("*.yaml"):
        if file.parent.name in ("voices", "music"):
            continue
        for name, node in (yaml.safe_load(file.read_text()) or {}).items():
            letters[str(name)] = {letter.lower() for letter in re.findall(r"<([A-Za-z])>", shown(node))}
    return letters


def shown(node):
    """The text of a script's lines, leaving out what is said in their place ("say:")."""
    if isinstance(node, list):
        return " ".join(shown(item) for item in node)
    if isinstance(node, dict):
        return " ".join(shown(value) for key, value in node.items() if key != "say")
    return str(node)


def heard_as(said, heard, letters):
    """Whether the word `heard` is the word `said`, letters being those that the script marks."""
    if said == heard or any({said, heard} <= words for words in SOUND_ALIKE):
        return True
    if said in letters:
        return heard in LETTER_NAMES[said].split()
    # The British spelling of a word such as "colouring", or "favourite".
    return re.sub("([^aeiou])our", r"\1or", said) == heard


def line_up(said, heard, letters):
    """The words of `said` that are heard, and the count of words that `heard` adds."""
    n, m = len(said), len(heard)
    # cost[i][j]: fewest changes that turn said[:i] into heard[:j].
    cost = [[i + j if i == 0 or j == 0 else 0 for j in range(m + 1)] for i in range(n + 1)]
    for i in range(1, n + 1):
        for j in range(1, m + 1):
            same = heard_as(said[i - 1], heard[j - 1], letters)
            cost[i][j] = min(cost[i - 1][j - 1] + (not same), cost[i - 1][j] + 1,
                             cost[i][j - 1] + 1)
    hits, added, i, j = [False] * n, 0, n, m
    while i > 0 or j > 0:
        if i and j and cost[i][j] == cost[i - 1][j - 1] + (
                not heard_as(said[i - 1], heard[j - 1], letters)):
            hits[i - 1] = heard_as(said[i - 1], heard[j - 1], letters)
            i, j = i - 1, j - 1
        elif i and cost[i][j] == cost[i - 1][j] + 1:
            i -= 1
        else:
            added, j = added + 1, j - 1
    return hits, added


class Script:
    """The text of a recording's lines, in order, and the second at which each begins and ends."""

    def __init__(self, rows):
        self.text = " ".join(row[3] for row in rows)
        self.times = [(float(row[0]), float(row[1])) for row in rows]

    def pieces(self):
        """Where the recording is cut into pieces of 30 seconds at most, each from a line's start
        to the next piece: as starts and ends, the last piece going on to the end."""
        cuts = [0.0]
        for start, end in self.times:
            if end - cuts[-1] > 29.5 and start > cuts[-1]:
                cuts.append(start)
        return [second for cut in zip(cuts, cuts[1:]) for second in cut] + cuts[-1:]


def scripts_of(app, names):
    """The recordings with spoken lines, by name."""
    scripts = {}
    for file in sorted((app / "captions").glob("*.tsv")):
        if names and file.stem not in names:
            continue
        with file.open(encoding="utf-8") as rows:
            lines = [row for row in csv.reader(rows, delimiter="\t", quoting=csv.QUOTE_NONE)
                     if len(row) >= 4]
        if words_of(" ".join(row[3] for row in lines)):
            scripts[file.stem] = Script(lines)
    return scripts


def main():
    root = Path(__file__).resolve().parents[2]
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--app", type=Path, default=root / "build/app")
    parser.add_argument("--model", default="openai/whisper-small")
    parser.add_argument("--sample", type=Path, help="a file of recording names, one a line")
    parser.add_argument("--least-words", type=float, default=0, help="percent")
    parser.add_argument("--least-alone", type=float, default=0, help="percent")
    parser.add_argument("--report", type=Path, default=root / "build/voice-check/report.tsv")
    args = parser.parse_args()

    from faster_whisper import WhisperModel

    import convert

    names = set(args.sample.read_text().split()) if args.sample else set()
    scripts = scripts_of(args.app, names)
    if names - scripts.keys():
        sys.exit("no spoken recording for " + ", ".join(sorted(names - scripts.keys())))
    letters = marked_letters(root / "course/recordings")

    cores = len(os.sched_getaffinity(0))
    workers = max(1, cores // 2)
    folder = convert.convert(args.model, root / "build/voice-check" / args.model.split("/")[-1])
    model = WhisperModel(str(folder), device="cpu", compute_type="int8",
                         cpu_threads=max(1, cores // workers), num_workers=workers)

    def transcribe(name):
        # One pass, with no timestamps: with them, the recogniser tends to stop before a line
        # that repeats one before it. A recording longer than the recogniser's 30 seconds is cut
        # where a line begins.
        segments, _ = model.transcribe(str(args.app / "snd" / (name + ".mp3")), language="en",
                                       temperature=0, without_timestamps=True,
                                       condition_on_previous_text=False,
                                       clip_timestamps=scripts[name].pieces())
        text = " ".join(segment.text.strip() for segment in segments)
        done.append(name)
        if len(done) % 100 == 0:
            print(f"{len(done)} of {len(scripts)} heard", file=sys.stderr)
        # The name of "w" is two words.
        return re.sub(r"\bdouble[ -]?(u|you)\b", "w", text, flags=re.IGNORECASE)

    started, done = time.time(), []
    with ThreadPoolExecutor(workers) as pool:
        heard = dict(zip(scripts, pool.map(transcribe, scripts)))

    total = [0, 0]
    alone = [0, 0]
    misses = []
    for name, script in scripts.items():
        text = script.text
        said = words_of(text)
        hits, added = line_up(said, words_of(heard[name]), letters.get(name, set()))
        total[0] += sum(hits)
        total[1] += len(said)
        if len(said) == 1:
            alone[0] += sum(hits)
            alone[1] += 1
        if not all(hits) or added:
            missed = [word for word, hit in zip(said, hits) if not hit]
            misses.append((name, text, heard[name], missed, added))

    def share(part):
        return 100 * part[0] / max(1, part[1])

    print(f"{len(scripts)} recordings heard by {args.model} in {time.time() - started:.0f} s")
    print(f"Words heard: {share(total):.1f}% ({total[0]} of {total[1]})")
    print(f"Words said alone heard: {share(alone):.1f}% ({alone[0]} of {alone[1]})")
    print(f"{len(misses)} recordings miss:")
    for name, text, said, missed, added in misses:
        extra = f" (+{added})" if added else ""
        print(f"  {name}: \"{text}\" heard \"{said}\" missing {' '.join(missed) or '-'}{extra}")

    args.report.parent.mkdir(parents=True, exist_ok=True)
    with args.report.open("w", encoding="utf-8") as out:
        out.write("recording\tscript\theard\tmissed\tadded\n")
        for name, script in scripts.items():
            text = script.text
            miss = next((m for m in misses if m[0] == name), None)
            out.write(f"{name}\t{text}\t{heard[name]}\t"
                      f"{' '.join(miss[3]) if miss else ''}\t{miss[4] if miss else 0}\n")

    low = share(total) < args.least_words or share(alone) < args.least_alone
    if low:
        print(f"Below the least: {args.least_words}% of words, {args.least_alone}% said alone")
    sys.exit(1 if low else 0)


if __name__ == "__main__":
    main()
