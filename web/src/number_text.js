// A number cell's text as vorlent-cli writes it: the shortest decimal that
// reads back to the value, in plain digits from 0.00001 to below 10^16, with
// an exponent of at least two digits beyond (1e-06, 1.5e+20), and -0 kept.
(function (root) {
  'use strict';

  function shortestNumberText(value) {
    const size = Math.abs(value);
    if (size === 0) return Object.is(value, -0) ? '-0' : '0';
    // Within these bounds JavaScript writes plain digits, beyond them an exponent.
    if (size >= 1e-5 && size < 1e16) return String(value);
    const [digits, exponent] = value.toExponential().split('e');
    return digits + 'e' + exponent[0] + exponent.slice(1).padStart(2, '0');
  }

  root.VorlentNumberText = { shortestNumberText };
})(this);
