"""The voice check: would a listener hear what the scripts say?

It transcribes the recordings of the built course (APP/snd/NAME.mp3) with a speech recogniser of
the hub and compares its words with the captions that the content build wrote beside them
(APP/captions/NAME.tsv: start, end, speaker and text of each line). Words are compared as the
play-through compares them: in lower case, without punctuation, with one kind of quote, and with
numbers said in words as figures ("forty-two" is "42"). A letter that a script marks as a letter
(<b>) is heard when the recogniser writes the letter or its name ("b", "bee" or "be"); every other
word has to be written as the script writes it, give or take the British spellings
("colour"), the words that sound alike in SOUND_ALIKE ("write" and "right"), and words written
apart or together ("classroom" and "class room"). A word counts as heard where it lines up with
the same, in order, lining up as many as can be.

It prints the share of words heard over the course, the share of the words said alone (recordings
of a single word: letters, numbers and the vocabulary) and that of each speaker, and each
recording that misses a word or adds one, with what was heard. It exits 1 when a share is below
its --least-... figure. docs/tools.md says more."""

import argparse
import csv
import fcntl
import functools
import hashlib
import json
import os
import re
import sys
import threading
import time
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

import yaml

# What the recogniser hears depends a little on how many threads share its sums: two for each
# recording, whatever the machine, keep the figures the same everywhere. Set before any library
# that reads it loads.
THREADS = 2
os.environ["OMP_NUM_THREADS"] = str(THREADS)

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

# Words that sound the same, or are the same word written otherwise ("practise", "15th"). A word
# said alone can be any of them: the recogniser has to pick one.
SOUND_ALIKE = [set(words.split()) for words in [
    "they're their there", "to too 2", "bee be", "write right", "sew so sow", "sews sows",
    "sails sales", "reads reeds", "aloud allowed", "bean been", "mat matt", "tailor taylor",
    "miss ms", "grey gray", "okay ok", "practise practice", "mangoes mangos", "chillies chilies",
    "tens 10s", "pair pear",
    # Said alike in British English, which sounds no r after a vowel ("roar", "raw").
    "meet meat", "roar raw", "farmer pharma", "mews muse", "neighs nays", "caws cause"]]
# A number is not among them: "four" is heard only as 4, for a class that counts must hear a
# number said clearly, not "for".
ORDINALS = ("first second third fourth fifth sixth seventh eighth ninth tenth eleventh twelfth "
            "thirteenth fourteenth fifteenth sixteenth seventeenth eighteenth nineteenth "
            "twentieth").split()
SOUND_ALIKE += [{word, str(n) + {1: "st", 2: "nd", 3: "rd"}.get(n, "th")}
                for n, word in enumerate(ORDINALS, 1)]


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
    """In lower case and without punctuation; "It’s" is "it's", "T-shirt" is "t shirt". Numbers
    said in words are read within a sentence or a clause: "eighty, eight tens" is "80 8 tens"."""
    text = re.sub("[‘’]", "'", text).lower()
    out = []
    for clause in re.split(r"[.,;:!?]+", text):
        words = [word.strip("'") for word in re.findall(r"[^\W_]+(?:'+[^\W_]+)*'*", clause)]
        out += in_figures([word for word in words if word])
    return out


def marked_letters(recordings):
    """For each script of the folder, the letters that it marks to be said as letters (<b>)."""
    letters = {}
    for file in recordings.rglob("*.yaml"):
        if file.parent.name in ("voices", "music"):
            continue
        for name, node in (yaml.safe_load(file.read_text()) or {}).items():
            marked = re.findall(r"<([A-Za-z])>", shown(node))
            letters[str(name)] = {letter.lower() for letter in marked}
    return letters


def shown(node):
    """The text of a script's lines, leaving out what is said in their place ("say:")."""
    if isinstance(node, list):
        return " ".join(shown(item) for item in node)
    if isinstance(node, dict):
        return " ".join(shown(value) for key, value in node.items() if key != "say")
    return str(node)


# The course's people and places, and the two words of Bangla that it uses (the taka and the ruti,
# a bread). The recogniser has never met them and spells them as it likes ("Tully", "Henna",
# "Silat", "tarka", "Rootie"), so a name is heard by its sound: where what is written in its place
# is said with the same consonants, in order, and as many syllables ("Mila" for "Nila" is not).
NAMES = ("Rafi Tuli Mina Nila Sami Hena Akter Kabir Anis Hasan Rupa Das Padma Jamuna Dhaka Sylhet "
         "Khulna Meherpur Narail Sirajganj Cumilla Gazipur Chittagong Chattogram Barishal Mirpur "
         "Rangpur Taka Ruti").split()
VOWELS = set("aeiouæɐɑɒɔəɛɜɪʊʌᵻ")


def sound_of(phones):
    """The consonants of `phones` in order and the number of syllables: the sound by which a
    name is known. A "j" gliding after a consonant ("tjuːli") is left out, and so is an "r" before
    no vowel, which British English does not say ("Henner" is "Henna")."""
    phones = re.sub(r"[ˈˌː\s-]", "", phones)
    consonants, syllables, last = [], 0, ""
    for at, phone in enumerate(phones):
        after = phones[at + 1 : at + 2]
        if phone in VOWELS:
            syllables += last not in VOWELS or not last
        elif phone == "j" and last and last not in VOWELS or phone == "ɹ" and after not in VOWELS:
            pass
        elif phone != last:
            consonants.append(phone)
        last = phone
    return "".join(consonants), syllables


@functools.cache
def reading(word):
    """The phones of `word` as the voice reads English spelling."""
    return "".join(sum(speller().phonemize("en", word), []))


@functools.cache
def speller():
    from piper.phonemize_espeak import EspeakPhonemizer

    return EspeakPhonemizer()


class Names:
    """The sound of each name as the voice says it (`phones`: each name, in lower case, and its
    phones)."""

    def __init__(self, phones):
        self.sounds = {name: sound_of(said) for name, said in phones.items()}

    def heard(self, said, heard):
        # A name's possessive ("Tuli's" written "Tully's") is heard as the name is.
        if said.endswith("'s") and heard.endswith("'s"):
            said, heard = said[:-2], heard[:-2]
        return said in self.sounds and not heard.isdigit() \
            and sound_of(reading(heard)) == self.sounds[said]

    @classmethod
    def of_course(cls, pronunciation):
        """The names, with the phones that pronunciation.yaml gives them, or else as read."""
        given = yaml.safe_load(pronunciation.read_text())
        return cls({name.lower(): given.get(name) or reading(name) for name in NAMES})


NO_NAMES = Names({})


def heard_as(said, heard, letters, names=NO_NAMES):
    """Whether the word `heard` is the word `said`, letters being those that the script marks."""
    if said == heard or any({said, heard} <= words for words in SOUND_ALIKE):
        return True
    # "crows’" and "crow's" sound the same: where the apostrophe stands is the writer's alone.
    if "'s" in (said[-2:], heard[-2:]) and said.replace("'", "") == heard.replace("'", ""):
        return True
    if names.heard(said, heard):
        return True
    if said in letters:
        return heard in LETTER_NAMES[said].split()
    if said in LETTER_NAMES.get(heard, "").split():  # "tea" heard as "t"
        return True
    # The British spelling of a word such as "colouring", or "favourite".
    return re.sub("([^aeiou])our", r"\1or", said) == heard


def rejoined(said, heard, names=NO_NAMES):
    """`heard`, with two words that make one word of `said` joined ("class room", or "too lee"
    for the name "Tuli"), and a word that is two words of `said` side by side split
    ("anymore"), the second maybe written as a word that sounds the same ("six tens" written
    "610s")."""
    pairs = {a + spelling: [a, spelling] for a, b in zip(said, said[1:])
             for spelling in set().union({b}, *(words for words in SOUND_ALIKE if b in words))}
    out = []
    for word in heard:
        if out and (out[-1] + word in said or out[-1] not in said and word not in said
                    and any(names.heard(name, out[-1] + word) for name in said)):
            out[-1] += word
        else:
            out += pairs.get(word, [word])
    return out


def line_up(said, heard, letters, names=NO_NAMES):
    """Which words of `said` are heard, in order, as many as can be; and which words of `heard`
    stand for one of them."""
    n, m = len(said), len(heard)
    same = [[heard_as(s, h, letters, names) for h in heard] for s in said]
    # most[i][j]: the most words of said[i:] that can be heard in heard[j:].
    most = [[0] * (m + 1) for _ in range(n + 1)]
    for i in reversed(range(n)):
        for j in reversed(range(m)):
            most[i][j] = max(most[i + 1][j], most[i][j + 1], most[i + 1][j + 1] + same[i][j])
    hits, used, i, j = [False] * n, [False] * m, 0, 0
    while i < n and j < m:
        if same[i][j] and most[i][j] == most[i + 1][j + 1] + 1:
            hits[i], used[j], i, j = True, True, i + 1, j + 1
        elif most[i][j] == most[i + 1][j]:
            i += 1
        else:
            j += 1
    return hits, used


# A piece begins this many seconds before its line, in the silence after the line before.
LEAD = 0.25


def repeats(last, line):
    """Whether `line` says again words of `last`: three side by side, or all of `last` ("Could I?
    Could I open the door?", "Stand up. Don't stand up."), a short form being the words that it
    stands for ("They are playing. They're playing.")."""
    last, line = (tuple(" ".join(words).replace("'re", " are").replace("n't", " not").split())
                  for words in (last, line))
    def runs(words, length):
        return {words[at : at + length] for at in range(len(words) - length + 1)}
    return bool(last) and (last in runs(line, len(last)) or bool(runs(last, 3) & runs(line, 3)))


def begins_letters(last, line):
    """Whether `line` begins letters said one by one after a sentence ("Look and say the letters
    from v to z. v. w. x."): heard in one piece with the sentence, the recogniser stops after it,
    as if the letters were noise; heard by themselves, they are heard as letters."""
    def letters(words):
        return bool(words) and all(len(word) == 1 and word.isalpha() for word in words)
    return letters(line) and not letters(last)


class Script:
    """The text of a recording's lines, in order, and the second at which each begins and ends."""

    def __init__(self, rows):
        self.text = " ".join(row[3] for row in rows)
        self.lines = [words_of(row[3]) for row in rows]
        self.times = [(float(row[0]), float(row[1])) for row in rows]
        # Each word said, and who says it.
        self.words = [(word, row[2]) for row in rows for word in words_of(row[3])]

    def pieces(self):
        """Where the recording is cut into pieces, each heard by itself: as starts and ends, the
        last piece going on to the end. A piece is 30 seconds at most, the recogniser's window,
        and a line that says again words of the line before begins a piece: heard with it, the
        recogniser leaves it out ("Could I? Could I open the door?" as "Could I open the
        door?"), as it were a slip to mend, where a listener hears each line."""
        cuts = [0.0]
        for (_, last_end), (start, end), (last, line) in zip(self.times, self.times[1:],
                                                            zip(self.lines, self.lines[1:])):
            if (repeats(last, line) or begins_letters(last, line)
                    or end - cuts[-1] > 29.5 and start > cuts[-1]):
                cuts.append(round(max(last_end, start - LEAD), 3))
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
        if (script := Script(lines)).words:
            scripts[file.stem] = script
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

    names = set(args.sample.read_text().splitlines()) if args.sample else set()
    scripts = scripts_of(args.app, names)
    if names - scripts.keys():
        sys.exit(f"{args.sample} names no spoken recording of {args.app}: "
                 + ", ".join(sorted(names - scripts.keys())))
    letters = marked_letters(root / "course/recordings")

    started = time.time()
    heard = transcribe(args, scripts, root / "build/voice-check")
    seconds = time.time() - started

    course_names = Names.of_course(root / "course/recordings/voices/pronunciation.yaml")
    tally, misses, in_runs, by_sound = judge(scripts, heard, letters, course_names)

    def share(kind):
        return 100 * tally[kind][0] / max(1, tally[kind][1])

    print(f"{len(scripts)} recordings heard by {args.model} in {seconds:.0f} s")
    for kind, title in (("all", "Words heard"), ("alone", "Words said alone heard")):
        print(f"{title}: {share(kind):.1f}% ({tally[kind][0]} of {tally[kind][1]})")
    print(f"Names heard by their sound, not as the course writes them: {by_sound}")
    print(f"Words missed in runs (three or more in a row, or a whole line): {in_runs}")
    speakers = sorted(set(tally) - {"all", "alone"}, key=share)
    print("By speaker: " + ", ".join(f"{speaker} {share(speaker):.0f}% of {tally[speaker][1]}"
                                     for speaker in speakers))
    print(f"{len(misses)} recordings miss:")
    for name, missed in misses:
        print(f"  {name}: \"{scripts[name].text}\" heard \"{heard[name]}\": {missed}")

    args.report.parent.mkdir(parents=True, exist_ok=True)
    with args.report.open("w", encoding="utf-8") as out:
        out.write("recording\tscript\theard\tmiss\n")
        for name, missed in dict([(name, "") for name in scripts] + misses).items():
            out.write(f"{name}\t{scripts[name].text}\t{heard[name]}\t{missed}\n")

    low = share("all") < args.least_words or share("alone") < args.least_alone
    if low:
        print(f"Below the least: {args.least_words}% of words, {args.least_alone}% said alone")
    sys.exit(1 if low else 0)


def missed_in_runs(hits, lines):
    """How many words are missed in runs: three or more in a row, or all the words of one of a
    recording's lines (`lines`, each a list of its words), where it has more than one."""
    missed = [not hit for hit in hits]
    in_run = [False] * len(hits)
    start = 0
    for at in range(len(hits) + 1):
        if at == len(hits) or not missed[at]:
            if at - start >= 3:
                in_run[start:at] = [True] * (at - start)
            start = at + 1
    if len(lines) > 1:
        at = 0
        for line in lines:
            if line and all(missed[at : at + len(line)]):
                in_run[at : at + len(line)] = [True] * len(line)
            at += len(line)
    return sum(in_run)


def judge(scripts, heard, letters, names=NO_NAMES):
    """The words heard and the words said, over all, alone and by speaker; for each recording
    that misses, what it misses; how many words are missed in runs; and how many of the words
    heard are names heard by their sound alone, not as the course writes them."""
    tally = {"all": [0, 0], "alone": [0, 0]}
    misses, in_runs, by_sound = [], 0, 0
    for name, script in scripts.items():
        said = [word for word, _ in script.words]
        heard_words = rejoined(said, words_of(heard[name]), names)
        hits, used = line_up(said, heard_words, letters.get(name, set()), names)
        if any(word.removesuffix("'s") in names.sounds for word in said):
            written, _ = line_up(said, rejoined(said, words_of(heard[name])),
                                 letters.get(name, set()))
            by_sound += sum(hits) - sum(written)
        for hit, (_, speaker) in zip(hits, script.words):
            for kind in ["all", speaker] + ["alone"] * (len(said) == 1):
                tally.setdefault(kind, [0, 0])
                tally[kind][0] += hit
                tally[kind][1] += 1
        in_runs += missed_in_runs(hits, script.lines)
        missed = [word for word, hit in zip(said, hits) if not hit]
        extra = [word for word, hit in zip(heard_words, used) if not hit]
        if missed or extra:
            misses.append((name, "; ".join([f"missing {' '.join(missed)}"] * bool(missed) +
                                           [f"heard besides {' '.join(extra)}"] * bool(extra))))
    return tally, misses, in_runs, by_sound


def keep(kept, kept_file):
    """Adds what was heard to kept_file, along with what other runs have added since this one
    read it, so that runs side by side lose nothing of each other's."""
    with open(kept_file.with_suffix(".lock"), "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if kept_file.exists():
            kept.update({key: text for key, text in json.loads(kept_file.read_text()).items()
                         if key not in kept})
        partial = kept_file.with_suffix(".partial")
        partial.write_text(json.dumps(kept, indent=0, sort_keys=True))
        partial.replace(kept_file)


def transcribe(args, scripts, folder):
    """What the recogniser hears in each recording, by name. It is kept in folder/heard.json by
    the recording's contents and the model, so a recording is heard again only once changed."""
    from faster_whisper import WhisperModel

    import convert

    def sound(name):
        return args.app / "snd" / (name + ".mp3")

    kept_file = folder / "heard.json"
    kept = json.loads(kept_file.read_text()) if kept_file.exists() else {}

    def key(name):
        pieces = scripts[name].pieces()
        return (f"{args.model} int8 {THREADS} " + hashlib.sha256(sound(name).read_bytes()).hexdigest()
                + (" in pieces " + " ".join(f"{second:g}" for second in pieces)) * (len(pieces) > 1))

    keys = {name: key(name) for name in scripts}
    new, done = [name for name in scripts if keys[name] not in kept], []
    if new:
        workers = max(1, len(os.sched_getaffinity(0)) // THREADS)
        model = WhisperModel(str(convert.convert(args.model, folder / args.model.split("/")[-1])),
                             device="cpu", compute_type="int8", cpu_threads=THREADS,
                             num_workers=workers)

        def hear(name):
            # One pass over each piece, with no timestamps: with them, the recogniser tends to
            # stop before a line that repeats one before it.
            segments, _ = model.transcribe(str(sound(name)), language="en", temperature=0,
                                           without_timestamps=True,
                                           condition_on_previous_text=False,
                                           clip_timestamps=scripts[name].pieces())
            with lock:
                kept[keys[name]] = " ".join(segment.text.strip() for segment in segments)
                done.append(name)
                if len(done) % 100 == 0 or len(done) == len(new):
                    # Kept as it goes, so that a run that is stopped need not start again.
                    print(f"{len(done)} of {len(new)} heard", file=sys.stderr)
                    keep(kept, kept_file)

        folder.mkdir(parents=True, exist_ok=True)
        lock = threading.Lock()
        with ThreadPoolExecutor(workers) as pool:
            list(pool.map(hear, new))
    # The name of "w" is two words.
    return {name: re.sub(r"\bdouble[ -]?(u|you)\b", "w", kept[keys[name]], flags=re.IGNORECASE)
            for name in scripts}


if __name__ == "__main__":
    main()
