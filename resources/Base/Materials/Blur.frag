#version 330

// The weighted sum of up to eight shifted copies of the source.
uniform sampler2D source;
uniform float factor[8];
uniform vec2 displacement[8];
uniform int iterations;

in vec2 texCoord;

out vec4 fragColour;

void main()
{
    vec4 sum = vec4(0.0);
    for (int i = 0; i < 8; ++i)
    {
        if (i >= iterations)
            break;
        sum += factor[i] * texture(source, texCoord + displacement[i]);
    }
    fragColour = vec4(sum.rgb, 1.0);
}
