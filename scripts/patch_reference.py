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


def main():
    print("# Patches\n\nGenerated; to bring it up to date:\n"
          "`./run.sh list --json | scripts/patch_reference.py > docs/patches.md`")
    for bundle, patches in itertools.groupby(json.load(sys.stdin), key=lambda patch: patch["bundle"]):
        print(f"\n## `{bundle}`\n")
        print("\n".join(map(patch_section, patches)), end="")


main()
