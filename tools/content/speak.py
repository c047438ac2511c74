"""The voice engine of the content build, run by voice.cpp in the build's virtual environment.

It reads one utterance a line from its input, as "MODEL<tab>LENGTH<tab>WAVE<tab>SPEECH", writes
WAVE, and answers "ok" or "failed: WHY" on a line of its own. MODEL names a voice of the hub's
rhasspy/piper-voices, such as en_GB-cori-high, which is downloaded into the usual hub cache the
first time. LENGTH stretches the phones (2 is twice as slow). In SPEECH, "{...}" holds phones in
the voice's own alphabet, and all else is read as English.

A sound depends on its line alone: the noise that the voice draws from is seeded by what it says,
so a line sounds the same whatever comes before it, on any machine, in any number of workers.
"""

import hashlib
import json
import re
import sys
import wave

import numpy as np
import onnx
import onnx.utils
import onnxruntime
from huggingface_hub import hf_hub_download
from piper import PiperVoice
from piper.config import PiperConfig

REPOSITORY = "rhasspy/piper-voices"
# Between sentences, which the voice says one at a time.
SENTENCE_GAP = 0.3
# Each random draw of the voice but the last takes this many values of the line's noise, enough
# for a sentence of a minute, and the last, which is the largest, takes only as many as its frames
# need: it comes after the others, so it is the same either way.
NOISE_VALUES = 1 << 20
# In a sentence, the voice gives each of its symbols (a phone, a stress or the gap between them)
# 2 or 3 frames of 256 samples on average, and hardly one more than 12. In a word said alone
# ("Bed."), it may draw out a vowel or the last consonant for a second or more, and all the rest
# grows too. So no symbol may last longer than this, and a line whose symbols last longer than the
# other on average is said again, faster.
LONGEST_PHONE = 12
LONGEST_ON_AVERAGE = 3.2
# The mark that ends a sentence is a pause, but now and then the voice mumbles in it. The sound
# ends this many frames into it.
INTO_THE_LAST_MARK = 10
# A word said alone (but not said on, as in "q, r, s,") is said as a teacher says it to a class:
# steadier, and a little slower if it has one syllable ("Bag.", a letter), while a longer word
# keeps the pace of a count ("Thirteen."). By itself, the voice says such a word as it never says
# one in a sentence: it clips a vowel ("nine" is heard as "nain"), draws out a consonant, blurs the
# start ("dog" as "talk") and mumbles a syllable after it ("cat-uh", heard as nothing). So it says
# the word as a sentence that follows a short one ("Now. Dog."), in one breath, and only the word
# is kept, from the quietest moment of the pause between them. There, too, no vowel is shorter
# and no consonant longer than these frames, and the word ends a few frames after its last phone,
# before any mumble.
LEAD_IN = "Now."
ALONE = {"length": 1.2, "noise": 0.333, "noise_w": 0.333, "longest phone": 20,
         "shortest vowel": 5, "longest consonant": 10, "after the last phone": 2}
# Words that a listener takes for a word like them when the voice says them alone in the phones
# that it says in a sentence ("Big." for "bake", "Sing." for "same", "Ear." for "yeah"), keyed by
# those phones (the voice's own, or pronunciation.yaml's): alone, they are said with these, mostly
# with a vowel or a consonant held a little longer, and a sentence keeps the phones that it is
# heard with. A word alone that is a sentence of a longer line ("Book. Bag.") is said so there too.
ALONE_PHONES = {
    "ˈeɪ": "ˈeɪː",  # the letter a, heard as "bye"
    "ˈakt": "ˈakkt",  # act
    "ˈanθəm": "ˈannθəm",  # anthem
    "bˈɪɡ": "bˈɪɪɡ",  # big
    "bˈɪɡə": "bˈɪɪɡəː",  # bigger
    "dˈʌk": "dˈɐkk",  # duck
    "dʒˈuːs": "dʒˈuːsss",  # juice
    "fˈaɪn": "fˈaːɪn",  # fine
    "fˈaɪv": "fˈaːɪv",  # five
    "fˈɑːm": "fˈɑːːm",  # farm
    "hˈuː": "hhˈuː",  # who
    "kˈaʊ": "kˈaʊː",  # cow
    "klˈʌk": "kllˈɐk",  # cluck
    "mˈaθs": "mˈæθs",  # maths
    "mˈɒsk": "mˈɒskk",  # mosque
    "mˈʌnθ": "mˈʌnθθ",  # month
    "mˈʌðə": "mmˈʌðə",  # mother
    "nəʊvˈɛmbə": "nəʊvvˈɛmbə",  # November
    "pˈanθə": "pˈaːnθə",  # panther
    "pˈɪdʒən": "pˈɪddʒən",  # pigeon
    "sˈɪŋ": "sˈɪŋŋ",  # sing
    "vˈɛɹi": "vˈɛɛɹɹi",  # very
    "wˈɪtʃ": "wˈɪtʃʃ",  # which
    "ɹˈɪvə": "ɹˈɪvəː",  # river
    "ˈiə": "ˈiːə",  # ear
    "ˈɛɡ": "ˈɛɡɡ",  # egg
    "ˈɪɡluː": "ˈɪɡlˌuː",  # igloo
    # Said as one word, where a script writes "Ninetytwo" or "Yoyo" for a line that shows
    # "Ninety-two." or "Yo-yo.", with the stresses of the words apart.
    "nˌaɪntɪtˈuː": "nˈaɪntitˈuː",  # ninety-two
    "jˈəʊjəʊ": "jˈəʊjˈəʊ",  # yo-yo
}
# The same for a word that is a line by itself, but not where it is one of a line of words ("Book.
# Bag."), in which these were heard otherwise.
WHOLE_LINE_PHONES = {
    "bˈaɡ": "bˈɛaɡ",  # bag, heard as "back"
}
VOWELS = re.compile("[aeiouɑɐɒɔəɚɛɜɪʊʌᵻæ]+")
MARKS = ".,?!;:"
# The decoder, which turns frames into sound and takes nearly all of the voice's time, makes each
# sample from the frames within 14 of its own on either side. So a word said alone is decoded from
# at least this many frames before the pause in which it is cut out, and the lead-in before that is
# never made into sound. The decoding starts at a multiple of 16 frames: so, every word alone of the
# course comes out the same to the last bit as when the decoder starts at the first frame, where
# from any frame two of them differed by a rounding.
DECODER_REACH = 16
DECODER_STEP = 16


def downloaded(model):
    """The paths of the model and its settings, fetched by name if they are not in the cache."""
    language, speaker, quality = model.split("-")
    stem = f"{language.split('_')[0]}/{language}/{speaker}/{quality}/{model}.onnx"
    return hf_hub_download(REPOSITORY, stem), hf_hub_download(REPOSITORY, stem + ".json")


def possessive(phones):
    """As in "Tuli's": the ending that English gives the word's last sound."""
    if phones.endswith(("s", "z", "ʃ", "ʒ")):
        return phones + "ɪz"
    return phones + ("s" if phones.endswith(("p", "t", "k", "f", "θ")) else "z")


def as_alone(phones, whole_line):
    """The phones of a sentence, with those of ALONE_PHONES if it is a word said alone, or of
    WHOLE_LINE_PHONES if it is a line by itself too."""
    word = "".join(phones[:-1])
    if " " in word.strip() or phones[-1] == ",":
        return phones
    held = ALONE_PHONES.get(word) or whole_line and WHOLE_LINE_PHONES.get(word)
    return list(held) + phones[-1:] if held else phones


def with_noise_as_inputs(graph):
    """Each random draw of the graph becomes the first values of an input named after it."""
    draws = [node for node in graph.node if node.op_type == "RandomNormalLike"]
    for number, node in enumerate(draws):
        name = f"noise_{number}"
        graph.input.append(onnx.helper.make_tensor_value_info(name, onnx.TensorProto.FLOAT, [None]))
        shape, count = f"{name}_shape", f"{name}_count"
        zero = onnx.helper.make_tensor(f"{name}_zero", onnx.TensorProto.INT64, [1], [0])
        graph.initializer.append(zero)
        graph.value_info.append(onnx.helper.make_tensor_value_info(count, onnx.TensorProto.INT64, [1]))
        replacement = [
            onnx.helper.make_node("Shape", [node.input[0]], [shape]),
            onnx.helper.make_node("ReduceProd", [shape], [count], keepdims=1),
            onnx.helper.make_node("Slice", [name, zero.name, count], [f"{name}_flat"]),
            onnx.helper.make_node("Reshape", [f"{name}_flat", shape], [node.output[0]]),
        ]
        at = list(graph.node).index(node)
        graph.node.remove(node)
        for offset, new in enumerate(replacement):
            graph.node.insert(at + offset, new)
    return len(draws)


def with_phones_held_short(graph):
    """The frames of each symbol, which the graph rounds up, are at least the input "shortest" and
    at most "longest" (a value for each symbol), and are the output "frames"."""
    rounding = next(node for node in graph.node if node.op_type == "Ceil")
    for bound in ("shortest", "longest"):
        graph.input.append(onnx.helper.make_tensor_value_info(bound, onnx.TensorProto.FLOAT, [None]))
    rounded = rounding.output[0]
    rounding.output[0] = rounded + "_unbounded"
    at = list(graph.node).index(rounding)
    bounded = [
        onnx.helper.make_node("Max", [rounding.output[0], "shortest"], [rounded + "_raised"]),
        onnx.helper.make_node("Min", [rounded + "_raised", "longest"], [rounded]),
        onnx.helper.make_node("Identity", [rounded], ["frames"]),
    ]
    for offset, node in enumerate(bounded):
        graph.node.insert(at + 1 + offset, node)
    graph.output.append(onnx.helper.make_tensor_value_info("frames", onnx.TensorProto.FLOAT, None))


def with_decoding_from(graph):
    """The decoder begins at the frame of the input "decode_from", and the output "output" is the
    sound of the frames from there on."""
    decoder = next(node for node in graph.node if node.name == "/dec/conv_pre/Conv")
    graph.input.append(onnx.helper.make_tensor_value_info("decode_from", onnx.TensorProto.INT64, [1]))
    end = onnx.helper.make_tensor("decode_end", onnx.TensorProto.INT64, [1], [1 << 40])
    axis = onnx.helper.make_tensor("decode_axis", onnx.TensorProto.INT64, [1], [2])
    graph.initializer.extend([end, axis])
    frames = decoder.input[0]
    decoder.input[0] = frames + "_decoded"
    at = list(graph.node).index(decoder)
    graph.node.insert(at, onnx.helper.make_node(
        "Slice", [frames, "decode_from", end.name, axis.name], [decoder.input[0]]))


class Speaker:
    def __init__(self, model):
        model_path, settings_path = downloaded(model)
        graph = onnx.load(model_path)
        self.draws = with_noise_as_inputs(graph.graph)
        with_phones_held_short(graph.graph)
        with_decoding_from(graph.graph)
        options = onnxruntime.SessionOptions()
        # The build runs one of these for each core that it may use.
        options.intra_op_num_threads = 1
        options.inter_op_num_threads = 1
        self.session = onnxruntime.InferenceSession(
            graph.SerializeToString(), sess_options=options, providers=["CPUExecutionProvider"]
        )
        # The part that gives the phones their frames alone, which is quick, and tells how much noise
        # the last draw takes.
        inputs = ["input", "input_lengths", "scales", "shortest", "longest", "noise_0"]
        outputs = ["frames", f"noise_{self.draws - 1}_count"]
        timing = onnx.utils.Extractor(graph).extract_model(inputs, outputs)
        self.timing = onnxruntime.InferenceSession(
            timing.SerializeToString(), sess_options=options, providers=["CPUExecutionProvider"]
        )
        self.timing_inputs = [put.name for put in self.timing.get_inputs()]
        with open(settings_path, encoding="utf-8") as settings:
            self.config = PiperConfig.from_dict(json.load(settings))
        self.voice = PiperVoice(session=self.session, config=self.config)

    def phones(self, speech):
        """Sentences of phones. Marks after a "{...}" stay with it, for the voice to hear."""
        text = re.sub(
            r"\{([^}]*)\}('s)?([.,?!]*)",
            lambda part: f"[[ {possessive(part[1]) if part[2] else part[1]}{part[3]} ]]",
            speech if speech[-1:] in MARKS else speech + ".",
        )
        return [sentence for sentence in self.voice.phonemize(text) if sentence]

    def sentence(self, phones, length, seed):
        if " " not in "".join(phones).strip() and phones[-1] != ",":
            return self.alone(phones, length, seed)
        ids = self.voice.phonemes_to_ids(phones)
        inputs = self.inputs(ids, length, seed)
        frames = self.timed(inputs)
        if frames.mean() > LONGEST_ON_AVERAGE * length:
            inputs = self.inputs(ids, length * LONGEST_ON_AVERAGE * length / frames.mean(), seed)
            self.timed(inputs)
        sound, frames = self.session.run(["output", "frames"], inputs)
        sound, frames = sound.reshape(-1), frames.reshape(-1)
        end = int(frames[: self.last_phone(ids) + 1].sum() + INTO_THE_LAST_MARK * length) * 256
        return sound[:end]

    def alone(self, phones, length, seed):
        """A word alone, said after LEAD_IN."""
        if len(VOWELS.findall("".join(phones))) == 1:
            length *= ALONE["length"]
        lead_in = self.voice.phonemize(LEAD_IN)[0] + [" "]
        ids = self.voice.phonemes_to_ids(lead_in + list(phones))
        # Where the word begins, and the mark before it, in whose pause the word is cut out.
        word = len(self.voice.phonemes_to_ids(lead_in)) - 1
        pause = max(at for at, symbol in enumerate(self.symbols(ids[:word])) if symbol in MARKS)
        inputs = self.inputs(ids, length, seed, ALONE)
        for at, symbol in enumerate(self.symbols(ids)):
            if VOWELS.fullmatch(symbol) or symbol == "ː":
                inputs["shortest"][at] = ALONE["shortest vowel"] * length
            elif symbol not in "ˈˌ_^$ " + MARKS:
                inputs["longest"][at] = ALONE["longest consonant"] * length
        inputs["longest"][self.last_phone(ids) :] = ALONE["after the last phone"]
        frames = self.timed(inputs)
        skipped = max(0, int(frames.reshape(-1)[:pause].sum()) - DECODER_REACH) // DECODER_STEP
        inputs["decode_from"][0] = skipped * DECODER_STEP
        sound, frames = self.session.run(["output", "frames"], inputs)
        # In place of the lead-in, silence, which is never kept.
        unmade = np.zeros(skipped * DECODER_STEP * 256, np.float32)
        sound = np.concatenate([unmade, sound.reshape(-1)])
        frames = frames.reshape(-1)
        moments = range(int(frames[:pause].sum()), int(frames[:word].sum()) + 3)
        start = min(moments, key=lambda at: np.square(sound[at * 256 : (at + 1) * 256]).sum())
        return sound[start * 256 : int(frames.sum()) * 256]

    def symbols(self, ids):
        names = {i: symbol for symbol, found in self.config.phoneme_id_map.items() for i in found}
        return [names[i] for i in ids]

    def last_phone(self, ids):
        """The index after the last symbol of ids that is a phone, not a mark or a gap."""
        marks = {i for mark in MARKS for i in self.config.phoneme_id_map.get(mark, [])}
        return max((at + 1 for at, i in enumerate(ids) if i not in marks and i > 3), default=len(ids))

    def inputs(self, ids, length, seed, settings=None):
        noise, noise_w = self.config.noise_scale, self.config.noise_w_scale
        if settings:
            noise, noise_w = settings["noise"], settings["noise_w"]
        longest = settings["longest phone"] if settings else LONGEST_PHONE
        inputs = {
            "input": np.array([ids], dtype=np.int64),
            "input_lengths": np.array([len(ids)], dtype=np.int64),
            "scales": np.array([noise, length * self.config.length_scale, noise_w], dtype=np.float32),
            "shortest": np.zeros(len(ids), dtype=np.float32),
            "longest": np.full(len(ids), longest * length, dtype=np.float32),
            "decode_from": np.zeros(1, dtype=np.int64),
        }
        self.noise = np.random.default_rng(seed)
        for number in range(self.draws - 1):
            inputs[f"noise_{number}"] = self.noise.standard_normal(NOISE_VALUES, dtype=np.float32)
        return inputs

    def timed(self, inputs):
        """The frames of each symbol of the inputs, which then get the noise of the last draw."""
        frames, count = self.timing.run(None, {name: inputs[name] for name in self.timing_inputs})
        last = self.noise.standard_normal(int(count.reshape(-1)[0]), dtype=np.float32)
        inputs[f"noise_{self.draws - 1}"] = last
        return frames

    def say(self, speech, length, wave_path):
        rate = self.config.sample_rate
        gap = np.zeros(int(SENTENCE_GAP * length * rate), dtype=np.float32)
        parts = []
        sentences = self.phones(speech)
        for number, phones in enumerate(sentences):
            phones = as_alone(phones, len(sentences) == 1)
            seed = hashlib.sha256(f"{number}\t{length}\t{''.join(phones)}".encode()).digest()
            parts += [gap] if parts else []
            parts.append(self.sentence(phones, length, int.from_bytes(seed[:8], "little")))
        if not parts:
            raise ValueError("there is nothing to say")
        sound = np.concatenate(parts)
        sound = np.clip(sound / max(np.abs(sound).max(), 1e-6) * 0.9, -1, 1)
        with wave.open(wave_path, "wb") as out:
            out.setnchannels(1)
            out.setsampwidth(2)
            out.setframerate(rate)
            out.writeframes((sound * 32767).astype("<i2").tobytes())


def main():
    speakers = {}
    for line in sys.stdin:
        try:
            model, length, wave_path, speech = line.rstrip("\n").split("\t", 3)
            if model not in speakers:
                speakers[model] = Speaker(model)
            speakers[model].say(speech, float(length), wave_path)
            answer = "ok"
        except Exception as error:  # The build reports it against the script.
            answer = "failed: " + " ".join(str(error).split())
        print(answer, flush=True)


if __name__ == "__main__":
    main()
