// The inputs and choices of the command-line tests' worked cases (tests/cli)
// and of the examples folder: the page must give vorlent-cli's bytes for each.
const fs = require('node:fs');
const path = require('node:path');

const examples = path.join(__dirname, '..', '..', 'examples');
const scores = '45\n60\n72\n38\n85\n';
const pairs = '2,3\n4,5\n6,4\n8,9\n10,8\n';
const klass = '名前,国語,数学\n佐藤,80,72\n鈴木,70,欠\n高橋,９０,80\n';

module.exports = [
  { command: 'deviation', input: scores },
  { command: 'deviation', input: '45\r\n60\r\n72\r\n38\r\n85', options: { precision: 0 } },
  { command: 'deviation', input: '5\n' },
  { command: 'deviation', input: '' },
  { command: 'deviation', input: '45\n1.2.3\n60\n' },
  { command: 'deviation', input: '1000000000\n2000000000\n' },
  { command: 'deviation', input: scores, options: { divisor: 'n' } },
  { command: 'deviation', input: '\uFEFF45\n60\n' },
  { command: 'deviation', input: '45\n' + '9'.repeat(200) + 'x\n' },
  { command: 'deviation', input: '50\n50\n50\n' },
  { command: 'pairs', input: '' },
  { command: 'pairs', input: '3,1\n3,2\n3,4\n' },
  { command: 'pairs', input: '1,2,3\n3,4\n' },
  { command: 'pairs', input: pairs, options: { divisor: 'n' } },
  { command: 'pairs', input: '2,3\n4,5\n', options: { xName: 'a=b', yName: '' } },
  { command: 'pairs', input: pairs, options: { xName: '携帯電話の重さ（g）', yName: '  ' } },
  { command: 'sheet', input: klass },
  { command: 'sheet', input: klass, options: { precision: 0, format: 'csv' } },
  { command: 'sheet', input: scores, options: { divisor: 'n' } },
  { command: 'sheet', input: '名前\n佐藤\n' },
  { command: 'sheet', input: '名前,国語,数学\nA,50,1\nB,欠,2\n' },
  // A name with a line break in its quoted cell is one row; a subject named …偏差値 is one subject.
  { command: 'sheet', input: '名前,国語\n"佐藤\n花子",80\n鈴木,70\n高橋,75\n' },
  { command: 'sheet', input: '名前,模試偏差値,国語\nA,50,60\nB,55,70\nC,60,65\n', options: { precision: 1 } },
  { command: 'deviation', input: fs.readFileSync(path.join(examples, 'scores.txt')) },
  { command: 'pairs', input: fs.readFileSync(path.join(examples, 'pairs.txt')) },
];
