"""How the voice check judges what it hears, without the recogniser."""

import unittest

from check import line_up, rejoined, words_of


class Judging(unittest.TestCase):
    def test_words_are_compared_as_the_play_through_compares_them(self):
        for said, heard in [("Forty-two pineapples.", "42 pineapples"),
                            ("It’s three hundred and sixty-five!", "it's 365"),
                            ("A T-shirt, please.", "a t shirt please"),
                            ("“Tuli”, she said.", "tuli she said")]:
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


if __name__ == "__main__":
    unittest.main()
