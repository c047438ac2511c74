"""How the voice check judges what it hears, without the recogniser."""

import unittest

from check import Names, Script, line_up, missed_in_runs, rejoined, words_of


class Judging(unittest.TestCase):
    def test_words_are_compared_as_the_play_through_compares_them(self):
        for said, heard in [("Forty-two pineapples.", "42 pineapples"),
                            ("It’s three hundred and sixty-five!", "it's 365"),
                            ("A T-shirt, please.", "a t shirt please"),
                            ("“Tuli”, she said.", "tuli she said"),
                            ("Seventy, eighty, eight tens.", "70 80 8 tens")]:
            self.assertEqual(words_of(said), heard.split(), said)

    def test_what_is_heard(self):
        # said, marked letters, heard, which words said are heard, which words heard are said
        for said, letters, heard, hits, used in [
                ("Twenty-one.", "", "21", [True], [True]),
                ("b", "b", "Bee.", [True], [True]),
                ("b", "b", "Be!", [True], [True]),
                ("i", "i", "Bye.", [False], [False]),
                ("e", "e", "B.", [False], [False]),
                ("f", "f", "Thank you.", [False], [False, False]),
                ("Do activity B.", "b", "Do activity be.", [True] * 3, [True] * 3),
                ("Do activity B.", "", "Do activity be.", [True, True, False], [True, True, False]),
                ("I’m colouring.", "", "I'm coloring.", [True, True], [True, True]),
                ("They’re hands.", "", "Their hands.", [True, True], [True, True]),
                ("Four and four.", "", "For and for.", [False, True, False], [False, True, False]),
                ("Tea.", "", "T.", [True], [True]),
                ("The crows’ nest.", "", "The crow's nest.", [True] * 3, [True] * 3),
                ("We’re late.", "", "Were late.", [False, True], [False, True]),
                ("Write it.", "", "Right, it.", [True, True], [True, True]),
                ("The fifteenth day.", "", "The 15th day.", [True] * 3, [True] * 3),
                ("This is my classroom.", "", "This is my class room.", [True] * 4, [True] * 4),
                ("Any more.", "", "Anymore.", [True] * 2, [True] * 2),
                ("Six tens make sixty.", "", "610s make 60.", [True] * 4, [True] * 4),
                ("Six tens make sixty.", "", "Fifth 10s make 60.", [False] + [True] * 3,
                 [False] + [True] * 3),
                ("Can you close the window?", "", "Can you close window please",
                 [True, True, True, False, True], [True, True, True, True, False])]:
            said, heard = words_of(said), words_of(heard)
            self.assertEqual(line_up(said, rejoined(said, heard), set(letters)),
                             (hits, used), (said, heard))

    def test_a_name_is_heard_by_its_sound(self):
        names = Names({"tuli": "tˈuːli", "nila": "nˈiːlɑː", "hena": "hˈɛnə", "khulna": "kˈʊlnə",
                       "sylhet": "sˈɪlɛt", "taka": "tˈɑːkə", "ruti": "ɹˈuːti"})
        # said, heard, which words said are heard
        for said, heard, hits in [
                ("Her name is Tuli.", "Her name is Tully.", [True] * 4),
                ("Go to your bench, Tuli.", "Go to your bench, too Lee.", [True] * 5),
                ("Tuli’s house.", "Tully's house.", [True, True]),
                ("Tuli’s house.", "Tully house.", [False, True]),
                ("My name is Nila.", "My name is Neela.", [True] * 4),
                ("Hi! I’m Nila.", "Hi, I'm Mila.", [True, True, False]),
                ("Miss Hena.", "Miss Henner.", [True, True]),
                ("Miss Hena.", "Miss Hen.", [True, False]),
                ("I’m from Khulna.", "I'm from Coolmer.", [True, True, False]),
                ("I’m from Sylhet.", "I'm from Silat.", [True, True, True]),
                ("Tuli.", "July.", [False]),
                # Words of Bangla, which the recogniser spells as English sounds.
                ("Twenty taka.", "20 tarka", [True, True]),
                ("Ruti.", "Rootie.", [True]),
                ("Ruti.", "With tea.", [False]),
                ("July.", "Julie.", [False])]:
            said, heard = words_of(said), words_of(heard)
            self.assertEqual(line_up(said, rejoined(said, heard, names), set(), names)[0], hits,
                             (said, heard))

    def test_words_missed_in_runs(self):
        # words heard (1) or missed (0), words in each line, how many are missed in runs
        for heard, lines, in_runs in [("10001", [5], 3), ("1001", [2, 2], 0), ("1100", [2, 2], 2),
                                      ("0", [1], 0), ("00000", [2, 3], 5), ("010", [1, 1, 1], 2)]:
            hits = [mark == "1" for mark in heard]
            lines = [["word"] * count for count in lines]
            self.assertEqual(missed_in_runs(hits, lines), in_runs, (heard, lines))


class Pieces(unittest.TestCase):
    def test_a_line_that_says_again_words_of_the_line_before_is_heard_apart(self):
        # lines as (start, end, text), and where the pieces begin after the first
        for lines, cuts in [
                # Saying nothing again, even after a pause: one piece.
                ([(0, 1, "Go to the market."), (1.45, 2.5, "Watch TV.")], []),
                ([(0, 1, "April."), (2.95, 3.6, "June."), (5.55, 6, "May.")], []),
                # Said again, or grown: cut a little before the line, in the silence.
                ([(0, 1, "Close the window."), (2.95, 4, "Can you close the window?")], [2.7]),
                ([(0, 0.65, "Could I?"), (1.1, 2.7, "Could I open the door?")], [0.85]),
                ([(0, 1, "They are playing."), (1.2, 2, "They’re playing.")], [1]),
                ([(0, 0.8, "Stand up."), (1.25, 2.4, "Don’t stand up.")], [1]),
                ([(0, 1, "Eighty."), (1.45, 3, "Eight tens make eighty.")], [1.2]),
                # Nor are a word or two in common.
                ([(0, 1, "Can you close it?"), (1.45, 2.5, "You can.")], []),
                ([(0, 1, "My aunt is a doctor."), (1.45, 2.5, "My uncle is a farmer.")], []),
                # Letters one by one after a sentence are heard apart from it, but not apart
                # from each other.
                ([(0, 2.3, "Look and say the letters from v to z."), (3.36, 3.6, "v"),
                  (5.15, 5.4, "w")], [3.11]),
                ([(0, 0.3, "a"), (1.85, 2.1, "b")], []),
                ([(0, 1, "I have a cat."), (1.45, 2.5, "A cat is a pet.")], []),
                # No piece is longer than the recogniser's 30 seconds.
                ([(0, 20, "One two."), (20.45, 28, "Three four."), (28.45, 40, "Five six.")],
                 [28.2])]:
            rows = [(str(start), str(end), "narrator", text) for start, end, text in lines]
            pieces = Script(rows).pieces()
            self.assertEqual(pieces[1::2], cuts, lines)
            self.assertEqual(pieces[2::2], cuts, lines)


if __name__ == "__main__":
    unittest.main()
