#!/usr/bin/env python3
"""Turns `patchhost list --json` on standard input into docs/patches.md on standard output."""

import itertools
import json
import sys


def cell(text):
    return text.replace("|", "\\|")


def literal(value):
    if isinstance(value, bool):
        return "on" if value else "off"
    if isinstance(value, list):
        return "[" + ", ".join(map(literal, value)) + "]"
    return json.dumps(value) if isinstance(value, str) else f"{value:.10g}"


def choices(port):
    if "menu" in port:
        return ", ".join(f"{index} `{item}`" for index, item in enumerate(port["menu"]))
    bounds = [f"{word} {literal(port[key])}" for word, key in (("from", "min"), ("to", "max")) if key in port]
    return " ".join(bounds)


def port_row(port):
    default = literal(port["default"]) if "default" in port else ""
    return "| " + " | ".join(map(cell, (f"`{port['key']}`", port["name"], port["type"], default, choices(port)))) + " |"


def patch_section(patch):
    description = " ".join(patch["description"].split()).replace("_", "\\_")
    rows = "\n".join(map(port_row, patch["inputs"] + patch["outputs"]))
    return (f"### `{patch['class']}`\n\n`{patch['name']}`: {description}\n\n"
            f"| port | name | type | default | values |\n|---|---|---|---|---|\n{rows}\n")


# What a bundle's patches alone would not tell.
BUNDLE_NOTES = {
    "qvBox2D": (
        "These patches draw nothing themselves: a composition of bodies alone renders black. Every frame the World's "
        "`Bodies Data` gives each body's centre, angle, outline and triangles, and the Body Info patch those of one "
        "body, for patches of the other bundles to draw. `examples/tumbler.json` trails a ribbon "
        "(`_Halvo_Ribbon_StructurePlugIn`) behind every body of `Bodies Data`, and plots the cage's outline, the "
        "beater's triangles moved to its place (`_Halvo_Structure_TransformPlugIn`) and the bodies' centres with "
        "`_Halvo_Structure_ArrayVizPlugIn`.\n"
    ),
}


def main():
    print("# Patches\n\nGenerated; to bring it up to date:\n"
          "`./run.sh list --json | scripts/patch_reference.py > docs/patches.md`")
    for bundle, patches in itertools.groupby(json.load(sys.stdin), key=lambda patch: patch["bundle"]):
        print(f"\n## `{bundle}`\n")
        if bundle in BUNDLE_NOTES:
            print(BUNDLE_NOTES[bundle])
        print("\n".join(map(patch_section, patches)), end="")


main()
