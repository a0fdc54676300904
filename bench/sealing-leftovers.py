#!/usr/bin/python3
"""What html5lib (Debian's python3-html5lib) still sees in cleaned pages that
could run or load, for -m all, -m all --seal and -m all --offline: a count
per kind over a folder of pages, and the pages it is found in.

Usage: bench/sealing-leftovers.py CLI FOLDER
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "core", "seal"))
import html5lib_differential as d  # noqa: E402

KINDS = ["event-handler attributes", "javascript:/vbscript: URLs", "refresh <meta>",
         "script preloads", "object/embed/applet", "remote preconnect/dns-prefetch/prefetch",
         "remote <base>", "policy <meta>"]


def count(page):
    found = dict.fromkeys(KINDS, 0)
    for element in d.parse(page).iter():
        if not isinstance(element.tag, str) or element.tag.startswith("{"):
            continue
        attrs = {d.local_name(k): v for k, v in element.attrib.items()}
        name = element.tag
        found[KINDS[0]] += sum(1 for k in attrs if k.lower().startswith("on"))
        found[KINDS[1]] += sum(1 for k, v in attrs.items()
                               if k in d.URL_ATTRIBUTES and d.is_script_url(v))
        if name == "meta" and attrs.get("http-equiv", "").lower() == "refresh":
            found[KINDS[2]] += 1
        if name == "meta" and attrs.get("http-equiv", "").lower() == "content-security-policy":
            found[KINDS[7]] += 1
        rel = d.tokens(attrs.get("rel", "")) if name == "link" else set()
        if rel & {"modulepreload", "import"} or (
                rel & {"preload", "prefetch"} and attrs.get("as", "").lower() == "script"):
            found[KINDS[3]] += 1
        if name in d.PLUGINS and attrs:
            found[KINDS[4]] += 1
        if rel & {"preconnect", "dns-prefetch", "prefetch", "prerender"} and d.is_remote(
                attrs.get("href", "")):
            found[KINDS[5]] += 1
        if name == "base" and d.is_remote(attrs.get("href", "")):
            found[KINDS[6]] += 1
    return found


def main():
    cli, folder = sys.argv[1], sys.argv[2]
    runs = [["-m", "all"], ["-m", "all", "--seal"], ["-m", "all", "--offline"]]
    totals = [dict.fromkeys(KINDS, 0) for _ in runs]
    pages = [dict.fromkeys(KINDS, 0) for _ in runs]
    files = sorted(f for f in os.listdir(folder) if f.lower().endswith((".htm", ".html")))
    for f in files:
        source = open(os.path.join(folder, f), "rb").read()
        for i, options in enumerate(runs):
            out = subprocess.run([cli, "-q", *options, "-"], input=source, capture_output=True,
                                 check=True).stdout
            for kind, n in count(out).items():
                totals[i][kind] += n
                pages[i][kind] += 1 if n else 0
    print(f"{len(files)} pages | " + " | ".join(" ".join(r) for r in runs))
    for kind in KINDS:
        print(f"{kind} | " + " | ".join(f"{totals[i][kind]} ({pages[i][kind]})"
                                        for i in range(len(runs))))


if __name__ == "__main__":
    main()
