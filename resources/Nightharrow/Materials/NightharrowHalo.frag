#version 330

// The glow around a lit pumpkin: a ball drawn additively, bright where it
// faces the eye and fading to nothing at its rim, as strong as the pass's
// ambient colour (which the scene raises and lowers).
uniform vec4 colour;
uniform vec4 surfaceAmbient;
uniform vec3 eyePosition;

in vec3 worldNormal;
in vec3 worldPosition;
in vec2 texCoord;

out vec4 fragColour;

void main()
{
    vec3 n = normalize(worldNormal);
    vec3 toEye = normalize(eyePosition - worldPosition);
    float facing = pow(abs(dot(n, toEye)), 3.0);
    fragColour = vec4(colour.rgb * surfaceAmbient.rgb * facing, 1.0);
}
