"""Turns a Whisper model of the hub (its safetensors weights, tokenizer and configs) into a model
folder for CTranslate2, with numpy alone: no deep-learning framework is needed."""

import json
import shutil
from pathlib import Path

from ctranslate2.converters import utils
from ctranslate2.specs import common_spec, whisper_spec
from huggingface_hub import snapshot_download
from safetensors.numpy import load_file
from tokenizers import Tokenizer

FILES = ["model.safetensors", "config.json", "generation_config.json", "tokenizer.json",
         "preprocessor_config.json"]


def convert(name: str, folder: Path) -> Path:
    """Downloads `name` into the usual hub cache, once, and writes its model to `folder`."""
    if (folder / "model.bin").exists():
        return folder
    source = Path(snapshot_download(name, allow_patterns=FILES))
    weights = load_file(source / "model.safetensors")
    config = json.loads((source / "config.json").read_text())
    generation = json.loads((source / "generation_config.json").read_text())

    def take(prefix):
        return {key[len(prefix):]: value for key, value in weights.items()
                if key.startswith(prefix)}

    def linear(part, w, name):
        part.weight = w[name + ".weight"]
        if name + ".bias" in w:
            part.bias = w[name + ".bias"]

    def norm(part, w, name):
        part.gamma, part.beta = w[name + ".weight"], w[name + ".bias"]

    def attention(part, w, name, itself):
        q, k, v = (common_spec.LinearSpec() for _ in range(3))
        for projection, which in ((q, "q"), (k, "k"), (v, "v")):
            linear(projection, w, f"{name}.{which}_proj")
        if itself:
            utils.fuse_linear(part.linear[0], [q, k, v])
        else:
            utils.fuse_linear(part.linear[0], [q])
            utils.fuse_linear(part.linear[1], [k, v])
        linear(part.linear[-1], w, name + ".out_proj")

    def layers(part, w, cross):
        for i, layer in enumerate(part.layer):
            lw = {key[len(f"layers.{i}."):]: value for key, value in w.items()
                  if key.startswith(f"layers.{i}.")}
            attention(layer.self_attention, lw, "self_attn", True)
            norm(layer.self_attention.layer_norm, lw, "self_attn_layer_norm")
            if cross:
                attention(layer.attention, lw, "encoder_attn", False)
                norm(layer.attention.layer_norm, lw, "encoder_attn_layer_norm")
            linear(layer.ffn.linear_0, lw, "fc1")
            linear(layer.ffn.linear_1, lw, "fc2")
            norm(layer.ffn.layer_norm, lw, "final_layer_norm")
        part.position_encodings.encodings = w["embed_positions.weight"]
        norm(part.layer_norm, w, "layer_norm")

    model = whisper_spec.WhisperSpec(config["encoder_layers"], config["encoder_attention_heads"],
                                     config["decoder_layers"], config["decoder_attention_heads"])
    encoder, decoder = take("model.encoder."), take("model.decoder.")
    linear(model.encoder.conv1, encoder, "conv1")
    linear(model.encoder.conv2, encoder, "conv2")
    layers(model.encoder, encoder, cross=False)
    model.decoder.embeddings.weight = decoder["embed_tokens.weight"]
    layers(model.decoder, decoder, cross=True)
    model.decoder.projection.weight = weights.get("proj_out.weight", decoder["embed_tokens.weight"])

    model.config.suppress_ids = generation["suppress_tokens"]
    model.config.suppress_ids_begin = generation["begin_suppress_tokens"]
    model.config.alignment_heads = generation["alignment_heads"]
    model.config.lang_ids = sorted(generation["lang_to_id"].values())
    vocabulary = Tokenizer.from_file(str(source / "tokenizer.json")).get_vocab(True)
    tokens = [token for token, _ in sorted(vocabulary.items(), key=lambda item: item[1])]
    tokens += ["<|%.2f|>" % (i * 0.02) for i in range(config["vocab_size"] - len(tokens))]
    model.register_vocabulary(tokens)

    model.validate()
    model.optimize(quantization="float16")
    partial = folder.with_name(folder.name + ".partial")
    shutil.rmtree(partial, ignore_errors=True)
    partial.mkdir(parents=True)
    model.save(str(partial))
    for file in ("tokenizer.json", "preprocessor_config.json"):
        shutil.copy(source / file, partial / file)
    partial.rename(folder)
    return folder
