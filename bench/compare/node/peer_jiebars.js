'use strict';
// jieba-rs (@node-rs/jieba) harness: segmentation and tagging with HMM on.
//
// usage: node peer_jiebars.js seg|segpos IN.utf8 OUT.utf8

const fs = require('fs');

function usage() {
  process.stderr.write('usage: node peer_jiebars.js seg|segpos IN OUT\n');
  process.exit(2);
}

function seconds() {
  return Number(process.hrtime.bigint()) / 1e9;
}

function readLines(path) {
  const lines = fs.readFileSync(path, 'utf8').split('\n');
  if (lines.length && lines[lines.length - 1] === '') lines.pop();
  return lines.map((line) => line.replace(/^[ \t\r]+|[ \t\r]+$/g, ''));
}

function load() {
  const { Jieba } = require('@node-rs/jieba');
  const { dict } = require('@node-rs/jieba/dict');
  const jieba = Jieba.withDict(dict);
  jieba.cut('预热', true);
  return jieba;
}

function isBlank(word) {
  return word.trim() === '';
}

function processLines(task, jieba, lines) {
  const out = new Array(lines.length);
  let words = 0;
  for (let i = 0; i < lines.length; i++) {
    let pieces;
    if (task === 'segpos') {
      pieces = jieba.tag(lines[i], true).filter((p) => !isBlank(p.word)).map((p) => p.word + '/' + p.tag);
    } else {
      pieces = jieba.cut(lines[i], true).filter((w) => !isBlank(w));
    }
    words += pieces.length;
    out[i] = pieces.join(' ');
  }
  return { out, words };
}

function main() {
  const [task, inPath, outPath] = process.argv.slice(2);
  if (process.argv.length !== 5 || (task !== 'seg' && task !== 'segpos')) usage();
  let start = seconds();
  const jieba = load();
  const loadSeconds = seconds() - start;
  const lines = readLines(inPath);
  start = seconds();
  const { out, words } = processLines(task, jieba, lines);
  const elapsed = seconds() - start;
  fs.writeFileSync(outPath, out.map((line) => line + '\n').join(''));
  const chars = lines.reduce((n, line) => n + [...line].length, 0);
  console.log(JSON.stringify({
    tool: 'jieba-rs', task, lines: lines.length, chars, tokens: words, seconds: elapsed, load_seconds: loadSeconds,
  }));
}

main();
