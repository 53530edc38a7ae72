#!/usr/bin/env python3
"""Drafts themed word lists for the level-content library from WordNet.

For each theme (a title and one or more root noun senses) it collects the single-word, lower-case
lemmas of every hyponym below the roots, keeps those of 3 to 7 letters that the small American
word list knows, and orders them by familiarity: the tag counts of WordNet's cntlist first, then
presence in the small word list, then length. The output is a draft to be curated by hand; the
curated lists live in data/themes/ and are what the library reads.

Usage: make_themes.py [--wordnet DIR] [--dict FILE] OUTDIR [THEME...]
       make_themes.py --check data/themes     (checks curated lists against WordNet's nouns)
"""
import argparse
import os
import re
import sys

# Theme title -> root senses "lemma#n" (n = the sense number in WordNet's index).
THEMES = {
    "FRUITS": ["edible_fruit#1", "berry#1"],
    "BIRDS": ["bird#1"],
    "TOOLS": ["hand_tool#1", "edge_tool#1"],
    "COLORS": ["chromatic_color#1", "achromatic_color#1"],
    "ANIMALS": ["placental#1"],
    "VEGETABLES": ["vegetable#1"],
    "BODY PARTS": ["external_body_part#1", "body_part#1"],
    "FURNITURE": ["furniture#1"],
    "CLOTHING": ["garment#1", "clothing#1"],
    "INSTRUMENTS": ["musical_instrument#1"],
    "FISH": ["fish#1", "food_fish#1"],
    "INSECTS": ["insect#1"],
    "TREES": ["tree#1"],
    "FLOWERS": ["flower#1"],
    "DRINKS": ["beverage#1"],
    "VEHICLES": ["vehicle#1"],
    "JOBS": ["worker#1", "professional#1"],
    "SPORTS": ["sport#1"],
    "BUILDINGS": ["building#1"],
    "FAMILY": ["relative#1"],
    "WEATHER": ["atmospheric_phenomenon#1"],
    "KITCHEN": ["kitchen_utensil#1", "cutlery#2", "crockery#1"],
    "BAKERY": ["baked_goods#1", "bread#1"],
    "METALS": ["metallic_element#1", "alloy#1"],
    "REPTILES": ["reptile#1"],
    "BOATS": ["boat#1", "ship#1"],
    "FABRICS": ["fabric#1"],
    "SHOES": ["footwear#2"],
    "HATS": ["hat#1"],
    "TOYS": ["plaything#1"],
    "TIME": ["time_unit#1"],
    "SPICES": ["spice#2", "herb#2"],
    "CONTAINERS": ["container#1"],
    "DESSERTS": ["dessert#1", "candy#1"],
    "ROOMS": ["room#1"],
    "FEELINGS": ["emotion#1"],
    "LANDSCAPE": ["geological_formation#1", "body_of_water#1"],
    "MEAT": ["meat#1"],
    "FARM ANIMALS": ["livestock#1", "poultry#2"],
    "SEA LIFE": ["seafood#1", "shellfish#1", "cetacean#1"],
    "GRAINS": ["grain#2", "cereal#1"],
    "JEWELRY": ["jewelry#1", "gem#2"],
    "STATIONERY": ["writing_implement#1", "paper#1"],
    "GAMES": ["game#2", "board_game#1"],
    "DANCES": ["dancing#1"],
    "MONEY": ["coin#1", "currency#1"],
    "SHAPES": ["plane_figure#1", "solid#3"],
    "WEAPONS": ["weapon#1"],
}

ALLOWED = re.compile(r"^[a-z]{3,7}$")


def read_index(wordnet):
    senses = {}
    with open(os.path.join(wordnet, "index.noun"), encoding="latin-1") as f:
        for line in f:
            if line.startswith(" "):
                continue
            parts = line.split()
            lemma, count = parts[0], int(parts[2])
            senses[lemma] = parts[-count:]
    return senses


def read_data(wordnet):
    synsets = {}
    with open(os.path.join(wordnet, "data.noun"), encoding="latin-1") as f:
        for line in f:
            if line.startswith(" "):
                continue
            head = line.split("|")[0].split()
            offset, lexfile = head[0], head[1]
            count = int(head[3], 16)
            words = [(head[4 + 2 * i], int(head[5 + 2 * i], 16)) for i in range(count)]
            p = 4 + 2 * count
            pointers = int(head[p])
            hyponyms = []
            for i in range(pointers):
                symbol, target, pos = head[p + 1 + 4 * i], head[p + 2 + 4 * i], head[p + 3 + 4 * i]
                if symbol == "~" and pos == "n":
                    hyponyms.append(target)
            synsets[offset] = (lexfile, words, hyponyms)
    return synsets


def read_counts(wordnet):
    counts = {}
    with open(os.path.join(wordnet, "cntlist.rev"), encoding="latin-1") as f:
        for line in f:
            key, _, tag = line.split()
            lemma = key.split("%")[0]
            if "%1:" in key:
                counts[lemma] = counts.get(lemma, 0) + int(tag)
    return counts


def check(wordnet, folder):
    """Every curated word: upper case, letters only, 3 to 7 letters, a WordNet noun, once per list."""
    nouns = set(read_index(wordnet))
    with open(os.path.join(wordnet, "noun.exc"), encoding="latin-1") as f:
        base = dict(line.split()[:2] for line in f if line.strip())
    problems = 0
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".txt"):
            continue
        with open(os.path.join(folder, name)) as f:
            words = [line.strip() for line in f if line.strip() and not line.startswith("#")]
        for word in words:
            lower = word.lower()
            if not re.match(r"^[A-Z]{3,7}$", word) or (lower not in nouns and base.get(lower) not in nouns):
                print("%s: %s is not a 3-7 letter WordNet noun" % (name, word))
                problems += 1
            if words.count(word) > 1:
                print("%s: %s twice" % (name, word))
                problems += 1
    return problems


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--check":
        sys.exit(1 if check("/usr/share/wordnet", sys.argv[2]) else 0)
    parser = argparse.ArgumentParser()
    parser.add_argument("--wordnet", default="/usr/share/wordnet")
    parser.add_argument("--dict", default="/usr/share/dict/american-english-small")
    parser.add_argument("outdir")
    parser.add_argument("themes", nargs="*")
    args = parser.parse_args()
    senses = read_index(args.wordnet)
    synsets = read_data(args.wordnet)
    counts = read_counts(args.wordnet)
    with open(args.dict, encoding="utf-8", errors="ignore") as f:
        small = {w.strip() for w in f}
    os.makedirs(args.outdir, exist_ok=True)
    for title, roots in THEMES.items():
        if args.themes and title not in args.themes:
            continue
        seen, stack, words = set(), [], {}
        for root in roots:
            lemma, n = root.split("#")
            stack.append(senses[lemma][int(n) - 1])
        while stack:
            offset = stack.pop()
            if offset in seen:
                continue
            seen.add(offset)
            _, lemmas, hyponyms = synsets[offset]
            for lemma, _ in lemmas:
                lemma = re.sub(r"\(.*\)$", "", lemma)
                if ALLOWED.match(lemma) and lemma in small:
                    words[lemma] = counts.get(lemma, 0)
            stack.extend(hyponyms)
        ordered = sorted(words, key=lambda w: (-words[w], len(w), w))
        name = title.lower().replace(" ", "_") + ".txt"
        with open(os.path.join(args.outdir, name), "w") as out:
            out.write("# " + title + "\n")
            for w in ordered:
                out.write("%s %d\n" % (w.upper(), words[w]))
        print("%-14s %4d words" % (title, len(ordered)), file=sys.stderr)


if __name__ == "__main__":
    main()
